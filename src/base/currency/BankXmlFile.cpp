/*
 * Turns the bytes of a bank's rate file into text and then into a DOM document, and reads trimmed
 * child texts and unit counts from its elements. The text comes from a byte-order mark first, then
 * the encoding the XML declaration names, and otherwise UTF-8. document() calls text() first, so
 * an unknown encoding stops before any parsing.
 */
#include "currency/BankXmlFile.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace mirava {

namespace {

const QByteArray kUtf8ByteOrderMark("\xEF\xBB\xBF");

// The encoding named by the XML declaration at the start of the file; empty without one.
QByteArray declaredEncoding(const QByteArray& bytes) {
    // Only the first 200 bytes, with leading whitespace trimmed, are searched for the declaration.
    const QByteArray start = bytes.left(200).trimmed();
    if (!start.startsWith("<?xml"))
        return {};
    // The search ends at "?>", so an encoding attribute past the declaration is not taken; without
    // "?>" the whole window is searched.
    const qsizetype end = start.indexOf("?>");
    static const QRegularExpression encoding(QStringLiteral(R"(encoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])"));
    const QRegularExpressionMatch match =
        encoding.match(QString::fromLatin1(end < 0 ? start : start.left(end)));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

} // namespace

std::optional<QString> BankXmlFile::text(const QByteArray& bytes, QString* error) {
    // A byte-order mark wins over any declaration, and the mark itself is stripped.
    if (bytes.startsWith(kUtf8ByteOrderMark))
        return QString::fromUtf8(bytes.mid(kUtf8ByteOrderMark.size()));
    const QByteArray encoding = declaredEncoding(bytes);
    if (encoding.isEmpty())
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid()) {
        if (error)
            *error = QStringLiteral("Dosyanın karakter kodlaması tanınmıyor : %1")
                         .arg(QString::fromLatin1(encoding));
        return std::nullopt;
    }
    // The whole file, declaration included, is decoded with the named encoding.
    return QString(decoder(bytes));
}

std::optional<QDomDocument> BankXmlFile::document(const QByteArray& bytes, QString* error) {
    const std::optional<QString> fileText = text(bytes, error);
    if (!fileText)
        return std::nullopt;
    QDomDocument document;
    QString reason;
    // Text handed over as a QString is read as it is; the declaration's encoding has been applied.
    if (!document.setContent(*fileText, &reason)) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    return document;
}

QString BankXmlFile::childText(const QDomElement& element, const QString& name) {
    return element.firstChildElement(name).text().trimmed();
}

int BankXmlFile::unit(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // "100" gives 100; "0", "-5", "abc" and an empty text give 1.
    return ok && value > 0 ? value : 1;
}

} // namespace mirava
