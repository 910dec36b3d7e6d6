/*
 * Runs one import from fetching to saving. fetch chooses an address with RateFileChoice and
 * downloads it with HttpClient; for Türkiye, a dated file that does not answer gives way to the
 * latest-rates address. read and heldDay both parse through rowsOf, which picks the Northern
 * Cyprus XML reader, the Türkiye XML reader, or the Türkiye HTML reader fed by HtmlBodyText. The
 * RateDocument from fetch is what read and saveCopy then work on, and saveCopy writes its raw body
 * under the day it holds.
 */
#include "currency/RateImport.h"

#include "currency/HtmlBodyText.h"
#include "currency/KktcRateFile.h"
#include "currency/TcmbCurrencies.h"
#include "datamodule/TFSDM.h"
#include "datamodule/TranslateText.h"
#include "foundation/HttpClient.h"
#include "foundation/MiravaError.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>

namespace mirava {

RateImport::RateImport(const RateImportSettings& settings) : m_settings(settings) {}

QString RateImport::unreachableText(const QString& url) {
    return "<" + url + TranslateText(QStringLiteral("> Sayfa Açılamadı."));
}

QString RateImport::manualEntryQuestion() {
    return TranslateText(
        QStringLiteral("Merkez Bankası Sayfasına Ulaşılamadı, Kurları Manual Girmek İster Misiniz?"));
}

std::optional<RateDocument> RateImport::get(const QString& url, const QDate& fileDay, int timeoutMs,
                                            QString* failure) const {
    // A new HttpClient is used for each request.
    const HttpResponse response = HttpClient().get(url, timeoutMs);
    if (response.ok())
        return RateDocument{url, fileDay, response.body};
    if (failure) {
        *failure = unreachableText(url);
        // A non-zero status reads as "HTTP 404"-style text; with status 0 the client's error text
        // is used. Either one is added in parentheses when it is not empty.
        const QString why =
            response.status != 0 ? "HTTP " + QString::number(response.status) : response.error;
        if (!why.isEmpty())
            *failure += " (" + why + ")";
    }
    return std::nullopt;
}

QString RateImport::probeLatest() const {
    QString failure;
    get(RateFileChoice::latestAddress(m_settings.addresses), {}, kProbeTimeoutMs, &failure);
    return failure;
}

std::optional<RateDocument> RateImport::fetch(const QDate& day, const QDateTime& now,
                                              QString* failure) const {
    const RateFileChoice::Result chosen = RateFileChoice::forDay(day, now, m_settings.addresses);
    if (auto document = get(chosen.url, chosen.fileDay, kFileTimeoutMs, failure))
        return document;
    // A dated Türkiye file is missing on a public holiday: the latest rates stand in for it.
    if (bank() != RateBank::Turkiye || chosen.url.contains(QLatin1String("today.")))
        return std::nullopt;
    // The fallback document's fileDay is the current date, not the day the caller asked for.
    return get(RateFileChoice::latestAddress(m_settings.addresses), now.date(), kFileTimeoutMs, failure);
}

QStringList RateImport::tcmbCodes() const {
    QStringList codes;
    // The second argument is true in HTML mode, so the list of codes can differ between the two
    // Türkiye formats.
    for (const Currency& currency : TcmbCurrencies::list({}, !m_settings.addresses.xml))
        codes.append(currency.bankCode);
    return codes;
}

QVector<BankRate> RateImport::rowsOf(const RateDocument& document, QString* error, QDate* statedDay) const {
    if (bank() == RateBank::NorthernCyprus)
        return KktcRateFile::fromXml(document.body, error, statedDay);
    if (m_settings.addresses.xml)
        return TcmbRateFile::fromXml(document.body, tcmbCodes(), error, statedDay);
    // The page states its date only in its prose.
    *statedDay = QDate();
    return TcmbRateFile::fromHtml(HtmlBodyText::of(QString::fromUtf8(document.body)), tcmbCodes(),
                                  m_settings.positions);
}

// The whole document is parsed only to learn its stated day. A reading error is ignored here and
// gives the fetched day.
QDate RateImport::heldDay(const RateDocument& document) const {
    QString error;
    QDate stated;
    rowsOf(document, &error, &stated);
    return stated.isValid() ? stated : document.fileDay;
}

QVector<BankRate> RateImport::read(const RateDocument& document) const {
    QString error;
    QDate stated;
    const QVector<BankRate> rows = rowsOf(document, &error, &stated);
    if (!error.isEmpty())
        throw MiravaError(document.url + ": " + error);
    // One row with a buying rate is enough to return every row.
    if (std::any_of(rows.begin(), rows.end(), [](const BankRate& rate) { return rate.hasBuyingRate(); }))
        return rows;
    // Nothing would be written: the day and the currencies tell which file this was and what it lacked.
    const QDate day = stated.isValid() ? stated : document.fileDay;
    // With a known day this reads "<dd.MM.yyyy> tarihli kur dosyasında"; without one, only "Kur
    // dosyasında".
    const QString file = day.isValid() ? TranslateFormat(QStringLiteral("%1 tarihli kur dosyasında"),
                                                         {day.toString(QStringLiteral("dd.MM.yyyy"))})
                                       : TranslateText(QStringLiteral("Kur dosyasında"));
    const QString missing =
        bank() == RateBank::NorthernCyprus
            ? TranslateText(QStringLiteral("hiçbir resmi kurun döviz alış kuru bulunamadı."))
            : TranslateFormat(QStringLiteral("%1 dövizlerinin hiçbirinin döviz alış kuru bulunamadı."),
                              {tcmbCodes().join(QStringLiteral(", "))});
    throw MiravaError(file + " " + missing + " (" + document.url + ")");
}

QString RateImport::savedCopyPath(TFSDM& dm, const QDate& day) {
    return QDir(dm.folder().subFolder(QStringLiteral("EXPORT")))
        .filePath("kur" + day.toString(QStringLiteral("ddMMyyyy")) + ".xml");
}

// The folder is created first. The path comes from heldDay, so a file fetched as one day but
// stating another is kept under the stated day.
bool RateImport::saveCopy(TFSDM& dm, const RateDocument& document) const {
    QDir().mkpath(dm.folder().subFolder(QStringLiteral("EXPORT")));
    QSaveFile file(savedCopyPath(dm, heldDay(document)));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves any earlier copy in place and gives false.
    return file.open(QIODevice::WriteOnly) && file.write(document.body) == document.body.size() &&
           file.commit();
}

} // namespace mirava
