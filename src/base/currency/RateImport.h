#pragma once

#include "currency/BankRate.h"
#include "currency/RateDocument.h"
#include "currency/RateImportSettings.h"

#include <QVector>
#include <optional>

namespace mirava {

class TFSDM;

// One import of a central bank's rates: which file holds a day's rates, fetching it (a holiday's
// missing Türkiye file gives way to the latest rates), reading it and handing it to the transfer.
// Fetching touches no database, so a screen runs it on a worker thread and stays responsive.
class RateImport {
public:
    static constexpr int kProbeTimeoutMs = 5000;
    static constexpr int kFileTimeoutMs = 20000;

    explicit RateImport(const RateImportSettings& settings);

    const RateImportSettings& settings() const { return m_settings; }
    RateBank bank() const { return m_settings.addresses.bank; }

    // The latest rates, fetched once when an import screen opens; the failure's text or empty.
    QString probeLatest() const;
    // Null when neither the chosen address nor, for a dated Türkiye file, the latest one answered;
    // `failure` then holds the last address's text.
    std::optional<RateDocument> fetch(const QDate& day, const QDateTime& now, QString* failure) const;
    // The document's rows. A file that cannot be read throws MiravaError with the reader's text; one
    // that gives none of the rates looked for throws MiravaError naming its day and what was looked for.
    QVector<BankRate> read(const RateDocument& document) const;
    // The day the document holds rates of: the file's own date, else the day it was fetched as.
    QDate heldDay(const RateDocument& document) const;

    static QString unreachableText(const QString& url);
    static QString manualEntryQuestion();
    // Where a Northern Cyprus file is kept: "kur" + ddMMyyyy + ".xml" in the EXPORT folder.
    static QString savedCopyPath(TFSDM& dm, const QDate& day);
    // Keeps the document under the day it holds.
    bool saveCopy(TFSDM& dm, const RateDocument& document) const;

private:
    std::optional<RateDocument> get(const QString& url, const QDate& fileDay, int timeoutMs,
                                    QString* failure) const;
    // The rows and the file's own date as the bank's reader gives them; `error` holds why it could not.
    QVector<BankRate> rowsOf(const RateDocument& document, QString* error, QDate* statedDay) const;
    // The bank's codes of the currencies the Türkiye import reads.
    QStringList tcmbCodes() const;

    RateImportSettings m_settings;
};

} // namespace mirava
