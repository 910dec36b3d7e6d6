/*
 * Turns the Türkiye central bank's daily file into BankRate rows, one per requested code found,
 * from either the XML document or the page's body text. fromXml looks each code up among the
 * elements from the first "Currency" on. fromHtml finds each code's "XXX/TRY" line and cuts the
 * four values at fixed positions. Values stay as text; RateTransfer parses and rounds them.
 */
#include "currency/TcmbRateFile.h"

#include "currency/BankXmlFile.h"

#include <QDomElement>

#include <optional>

namespace mirava {

namespace {

// How many characters are taken from a code's "XXX/TRY" onward before looking for the line end.
constexpr qsizetype kTcmbLineWindow = 200;
// The line length kept when no line end falls within the window.
constexpr qsizetype kTcmbLineWithoutEnd = 100;

BankRate tcmbRateOf(const QDomElement& currency, const QString& code) {
    BankRate rate;
    rate.code = code;
    rate.name = BankXmlFile::childText(currency, QStringLiteral("Isim"));
    rate.forexBuying = BankXmlFile::childText(currency, QStringLiteral("ForexBuying"));
    rate.forexSelling = BankXmlFile::childText(currency, QStringLiteral("ForexSelling"));
    rate.banknoteBuying = BankXmlFile::childText(currency, QStringLiteral("BanknoteBuying"));
    rate.banknoteSelling = BankXmlFile::childText(currency, QStringLiteral("BanknoteSelling"));
    rate.unit = BankXmlFile::unit(BankXmlFile::childText(currency, QStringLiteral("Unit")));
    return rate;
}

QString tcmbLinePiece(const QString& line, int start, int length) {
    // A start or length below 1 gives an empty value, which a transfer treats as missing.
    if (start < 1 || length < 1)
        return {};
    // Positions are 1-based: start 45 with length 11 takes indexes 44 to 54, and a shorter line
    // gives a shorter or empty piece.
    return line.mid(start - 1, length).trimmed();
}

} // namespace

QVector<BankRate> TcmbRateFile::fromXml(const QByteArray& bytes, const QStringList& codes, QString* error,
                                        QDate* fileDate) {
    // Cleared first, so a document that fails to parse leaves an invalid date.
    if (fileDate)
        *fileDate = QDate();
    const std::optional<QDomDocument> document = BankXmlFile::document(bytes, error);
    if (!document)
        return {};
    const QDomElement root = document->documentElement();
    if (fileDate)
        *fileDate = QDate::fromString(root.attribute(QStringLiteral("Tarih")).trimmed(),
                                      QStringLiteral("dd.MM.yyyy"));
    const QDomElement first = root.firstChildElement(QStringLiteral("Currency"));
    QVector<BankRate> rates;
    for (const QString& code : codes) {
        std::optional<BankRate> found;
        // Every following element is checked whatever its tag, and the scan does not stop at a
        // match, so the last match wins.
        for (QDomElement e = first; !e.isNull(); e = e.nextSiblingElement()) {
            // An empty code is never matched; otherwise it would match an element that lacks the
            // attribute.
            if (!code.isEmpty() && e.attribute(QStringLiteral("CurrencyCode")) == code)
                found = tcmbRateOf(e, code);
        }
        if (found)
            rates.append(*found);
    }
    return rates;
}

QVector<BankRate> TcmbRateFile::fromHtml(const QString& bodyText, const QStringList& codes,
                                         const HtmlPositions& positions) {
    QVector<BankRate> rates;
    for (const QString& code : codes) {
        // Only the first occurrence of the code on the page is used.
        const qsizetype at = code.isEmpty() ? -1 : bodyText.indexOf(code + QStringLiteral("/TRY"));
        if (at < 0)
            continue;
        // The line begins at the code itself, so positions count from its first letter.
        QString line = bodyText.mid(at, kTcmbLineWindow).trimmed();
        const qsizetype end = line.indexOf(QLatin1Char('\n'));
        line = end >= 0 ? line.left(end) : line.left(kTcmbLineWithoutEnd);
        BankRate rate;
        rate.code = code;
        rate.forexBuying = tcmbLinePiece(line, positions.start[0], positions.length);
        rate.forexSelling = tcmbLinePiece(line, positions.start[1], positions.length);
        rate.banknoteBuying = tcmbLinePiece(line, positions.start[2], positions.length);
        rate.banknoteSelling = tcmbLinePiece(line, positions.start[3], positions.length);
        rates.append(rate);
    }
    return rates;
}

} // namespace mirava
