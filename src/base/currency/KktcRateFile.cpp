/*
 * Reads a Northern Cyprus rate XML through BankXmlFile. It parses the document, takes the file's
 * own date from Kur_Tarihi, and turns each Resmi_Kur under Resmi_Kurlar into one BankRate. The
 * rate texts are kept as written; only the unit goes through BankXmlFile::unit.
 */
#include "currency/KktcRateFile.h"

#include "currency/BankXmlFile.h"

#include <QDomElement>

#include <optional>

namespace mirava {

QVector<BankRate> KktcRateFile::fromXml(const QByteArray& bytes, QString* error, QDate* fileDate) {
    // The date is cleared before parsing, so on a parse failure the caller sees an invalid date,
    // not a value left from earlier.
    if (fileDate)
        *fileDate = QDate();
    const std::optional<QDomDocument> document = BankXmlFile::document(bytes, error);
    if (!document)
        return {};
    const QDomElement root = document->documentElement();
    if (fileDate)
        *fileDate = QDate::fromString(BankXmlFile::childText(root, QStringLiteral("Kur_Tarihi")),
                                      QStringLiteral("dd/MM/yyyy"));
    QVector<BankRate> rates;
    // With no Resmi_Kurlar element, `official` is null, the loop runs zero times, and the result
    // is empty with no error text.
    const QDomElement official = root.firstChildElement(QStringLiteral("Resmi_Kurlar"));
    for (QDomElement e = official.firstChildElement(QStringLiteral("Resmi_Kur")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Resmi_Kur"))) {
        BankRate rate;
        rate.code = BankXmlFile::childText(e, QStringLiteral("Sembol"));
        rate.name = BankXmlFile::childText(e, QStringLiteral("Isim"));
        rate.forexBuying = BankXmlFile::childText(e, QStringLiteral("Doviz_Alis"));
        rate.forexSelling = BankXmlFile::childText(e, QStringLiteral("Doviz_Satis"));
        rate.banknoteBuying = BankXmlFile::childText(e, QStringLiteral("Efektif_Alis"));
        rate.banknoteSelling = BankXmlFile::childText(e, QStringLiteral("Efektif_Satis"));
        rate.unit = BankXmlFile::unit(BankXmlFile::childText(e, QStringLiteral("Birim")));
        rates.append(rate);
    }
    return rates;
}

} // namespace mirava
