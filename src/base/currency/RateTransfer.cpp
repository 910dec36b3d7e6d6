/*
 * Moves one day's rates from a bank file into DOVIZISL, applying the configured commission.
 * fromTcmb and fromKktc each ask the user to confirm the day and make sure each currency exists
 * through CurrencyList. They then build a Row per currency with value() and hand it to write(),
 * which inserts it in its own transaction. The settings are read once in the constructor, and
 * m_written counts only the rows actually inserted. A failing value or database call throws
 * MiravaError, and the currencies committed before it stay.
 */
#include "currency/RateTransfer.h"

#include "currency/CurrencyList.h"
#include "currency/RateNumber.h"
#include "data/TMiravaDB.h"
#include "data/TableSchema.h"
#include "data/TransactionScope.h"
#include "datamodule/TFSDM.h"
#include "datamodule/TranslateText.h"
#include "foundation/IMessageService.h"
#include "foundation/MiravaError.h"

namespace mirava {

namespace {
QString rateDayText(const QDate& day) {
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

QString databaseFailure(TMiravaDB& db, const QSqlError& error) {
    return TMiravaDB::errorText(error) + " (" + db.databaseName() + ")";
}
} // namespace

RateTransfer::RateTransfer(TFSDM& dm) : m_dm(dm), m_settings(RateTransferSettings::read(dm)) {}

QString RateTransfer::doneText(const QDate& day) {
    return rateDayText(day) + TranslateText(QStringLiteral(" Tarihli Kurlar Aktarıldı."));
}

bool RateTransfer::confirmDay(const QDate& day) {
    return m_dm.messages().confirm(
        rateDayText(day) + TranslateText(QStringLiteral(" Tarihli Kurlar Aktarılacaktır; Onaylayınız.")));
}

// An empty text returns `empty` as given, unrounded; without `empty` it reaches the parser and
// throws. So in fromTcmb an empty forex selling rate stops the transfer, while empty banknote
// rates become 0.
double RateTransfer::value(const BankRate& rate, const QString& text, std::optional<double> empty) const {
    if (text.trimmed().isEmpty() && empty)
        return *empty;
    const std::optional<double> number = RateNumber::parse(text);
    if (!number)
        throw MiravaError(
            TranslateFormat(QStringLiteral("%1 için '%2' geçerli bir sayı değil."), {rate.code, text}));
    return RateNumber::round(*number, m_settings.decimals);
}

RateTransfer::Row RateTransfer::Row::perUnit(int unit) const {
    // Dividing after the rounding keeps every digit the bank gave: 21.3456 for 100 yen is 0.213456 a yen.
    const double units = std::max(unit, 1);
    return {kur1 / units,        kur2 / units,           kur3 / units,           kur4 / units,
            bankSelling / units, banknoteBuying / units, banknoteSelling / units};
}

QString RateTransfer::kur3Replacement() {
    if (m_settings.kur3Column.isEmpty())
        return {};
    // The setting is matched case-insensitively against DOVIZISL's own columns, so "kur1" yields
    // "KUR1", and a name the table lacks yields empty, which skips the update.
    for (const ColumnInfo& column : TableSchema::columns(m_dm.DB(), QStringLiteral("DOVIZISL"))) {
        if (column.name.compare(m_settings.kur3Column, Qt::CaseInsensitive) == 0)
            return column.name.toUpper();
    }
    return {};
}

bool RateTransfer::write(const QDate& day, const QString& code, const Row& row) {
    TMiravaDB& db = m_dm.DB();
    TransactionScope scope(db);
    QSqlError error;
    QueryResult rows;
    // The lock on the DOVIZ row makes a second desk importing the same currency wait until this
    // transaction ends, so its existence check then sees this row. When the scope did not start,
    // the scope's own error is reported instead of the query's.
    if (!scope.isActive() ||
        !db.run("SELECT KODU FROM DOVIZ WHERE KODU = ?" + db.dialect().lockRowsClause(), {code}, &rows,
                nullptr, &error) ||
        !db.run("SELECT 1 FROM DOVIZISL WHERE KODU = ? AND TARIH >= ? AND TARIH < ?",
                {code, day, day.addDays(1)}, &rows, nullptr, &error))
        throw MiravaError(databaseFailure(db, scope.isActive() ? error : scope.error()));
    // The half-open range from the day to the next day catches the day's rows whatever time TARIH
    // carries.
    if (!rows.isEmpty())
        return false;
    if (!db.run("INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2, KUR3, KUR4, MBDOVSATIS, MBEFALIS, MBEFSATIS) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {day, code, row.kur1, row.kur2, row.kur3, row.kur4, row.bankSelling, row.banknoteBuying,
                 row.banknoteSelling},
                nullptr, nullptr, &error))
        throw MiravaError(databaseFailure(db, error));
    // The column comes from the table's own column list, never from the setting's text.
    const QString column = kur3Replacement();
    // The update runs in the same transaction, after the insert, so the new row gets the
    // replacement value as well.
    if (!column.isEmpty() &&
        !db.run("UPDATE DOVIZISL SET KUR3 = " + column + " WHERE TARIH >= ? AND TARIH < ?",
                {day, day.addDays(1)}, nullptr, nullptr, &error))
        throw MiravaError(databaseFailure(db, error));
    if (!scope.commit())
        throw MiravaError(databaseFailure(db, scope.error()));
    // Counted only after the commit; a skipped currency leaves the count unchanged.
    ++m_written;
    return true;
}

bool RateTransfer::fromTcmb(const QDate& day, const QVector<Currency>& currencies,
                            const QVector<BankRate>& rates) {
    QueryResult existing;
    // A whole-day check, unlike the per-currency one in write: any non-TL row of the day refuses
    // the whole import before the user is asked.
    if (!m_dm.DB().run("SELECT 1 FROM DOVIZISL WHERE TARIH >= ? AND TARIH < ? AND KODU <> 'TL'",
                       {day, day.addDays(1)}, &existing))
        throw MiravaError(TMiravaDB::errorText(m_dm.DB().lastError()));
    if (!existing.isEmpty())
        throw MiravaError(
            TranslateText(QStringLiteral("Bu Tarihte Kur Zaten Var Öncelikle Bu Kayıtları Siliniz!")));
    if (!confirmDay(day))
        return false;
    CurrencyList list(m_dm);
    for (const Currency& currency : currencies)
        list.ensure({currency.code, currency.name, currency.code});
    const double p = m_settings.commissionPercent() / 100.0;
    for (const Currency& currency : currencies) {
        // Each currency is looked up by its bank code, case-insensitively, and the first match in
        // `rates` is used.
        const auto found = std::find_if(rates.begin(), rates.end(), [&currency](const BankRate& r) {
            return r.code.compare(currency.bankCode, Qt::CaseInsensitive) == 0;
        });
        if (found == rates.end() || found->forexBuying.trimmed().isEmpty())
            continue;
        BankRate rate = *found;
        // From here on the rate carries the club's code, so an error message names the currency
        // under that code.
        rate.code = currency.code;
        Row row;
        const double forexBuying = value(rate, rate.forexBuying);
        const double forexSelling = value(rate, rate.forexSelling);
        const double banknoteBuying = value(rate, rate.banknoteBuying, 0.0);
        const double banknoteSelling = value(rate, rate.banknoteSelling, 0.0);
        const double baseBuying = m_settings.commissionOnBanknotes ? banknoteBuying : forexBuying;
        const double baseSelling = m_settings.commissionOnBanknotes ? banknoteSelling : forexSelling;
        // With 3 percent and 4 decimals, p is 0.03. A buying base of 30.0 gives 30 / 1.03 =
        // 29.1262 when commission is included, and 30 × 0.97 = 29.1 otherwise.
        row.kur1 = RateNumber::round(
            m_settings.commissionIncluded ? baseBuying / (1 + p) : baseBuying * (1 - p), m_settings.decimals);
        // A selling base of 31.0 gives 31 × 1.03 = 31.93.
        row.kur2 = RateNumber::round(baseSelling * (1 + p), m_settings.decimals);
        // KUR3, KUR4 and the bank columns keep the bank's own rates, without commission.
        row.kur3 = row.kur4 = forexBuying;
        row.bankSelling = forexSelling;
        row.banknoteBuying = banknoteBuying;
        row.banknoteSelling = banknoteSelling;
        // The result is not checked: a currency that already has the day's rate is skipped and the
        // loop goes on.
        write(day, currency.code, row.perUnit(rate.unit));
    }
    return true;
}

bool RateTransfer::fromKktc(const QDate& day, const QVector<BankRate>& rates) {
    if (!confirmDay(day))
        return false;
    CurrencyList list(m_dm);
    // Here the percentage is read as a whole number, so a setting of "2,5" gives 3, where fromTcmb
    // uses 2.5.
    const double f = 1 + m_settings.wholeCommissionPercent() / 100.0;
    for (const BankRate& rate : rates) {
        // A row without a code is skipped entirely; a row with a code but no buying rate still
        // creates the currency but writes no rate.
        if (rate.code.trimmed().isEmpty())
            continue;
        list.ensure({rate.code, rate.name, rate.code});
        if (rate.forexBuying.trimmed().isEmpty())
            continue;
        Row row;
        const double forexBuying = value(rate, rate.forexBuying);
        const double forexSelling = value(rate, rate.forexSelling);
        // The Northern Cyprus rates do not use commissionOnBanknotes or commissionIncluded: buying
        // is divided by f and selling multiplied by it.
        row.kur1 = RateNumber::round(forexBuying / f, m_settings.decimals);
        row.kur2 = RateNumber::round(forexSelling * f, m_settings.decimals);
        row.kur3 = row.kur4 = forexBuying;
        row.bankSelling = forexSelling;
        row.banknoteBuying = value(rate, rate.banknoteBuying, 0.0);
        row.banknoteSelling = value(rate, rate.banknoteSelling, 0.0);
        write(day, rate.code, row.perUnit(rate.unit));
    }
    return true;
}

} // namespace mirava
