/*
 * Runs the two month-end passes over the contracts, the payment schedule rows and the daily-usage
 * accruals, each inside one TransactionScope that begin() opens and serialises on the runs'
 * counter. Each pass reads the month's contracts, its own rows already written for the month and
 * the running totals in a few queries, then reads the month-end rate of every currency those
 * contracts use before anything is written. It walks the contracts in key order and hands each row
 * to an AccountRowWriter, whose outcomes tally() counts into the MonthlyRunResult. The accrual
 * pass first locks every contract, reads the freezes and rewrites the actual end dates, so its
 * later contract query already sees them. Every failure throws through fail() or MiravaError
 * before the commit is reached.
 */
#include "members/MonthlyRuns.h"

#include "data/Counters.h"
#include "data/PreparedStatement.h"
#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "members/BillableDays.h"

#include <algorithm>
#include <cmath>

namespace mirava {

namespace {

// Both the ISLEM value of payment rows and the payment writer's kind, so its errors read "Ödeme
// kaydı yazılamadı: …".
const QString kPayment = QStringLiteral("Ödeme");
// ISLEM value of accrual rows; the accrual writer's error texts use "Tahakkuk" instead.
const QString kAccrual = QStringLiteral("Gelir");
// A share smaller than half a kuruş is what is left of dividing an amount, not money owed.
constexpr double kNoAmount = 0.005;

QDate runDate(const QVariant& value) {
    return QueryResult::toDate(value);
}

// The month's place in a contract that starts on `start`: its first month is 1, the next 2, and so on.
int monthOfContract(const QDate& start, int year, int month) {
    // A contract without a valid start counts the month as its first.
    if (!start.isValid())
        return 1;
    // Months before the start clamp to 1. Example: start 2023-11, run 2024-02 gives (2024−2023)·12
    // + 2 − 11 + 1 = 4.
    return std::max((year - start.year()) * 12 + month - start.month() + 1, 1);
}

// The first row of each contract (by UYEISLEMID) among `rows` whose first column is the contract.
QHash<int, int> firstRowOfEach(const QueryResult& rows) {
    QHash<int, int> first;
    for (int r = 0; r < rows.rowCount(); ++r)
        first.insert(rows.value(r, 0).toInt(), first.value(rows.value(r, 0).toInt(), r));
    return first;
}

// The currencies of the contracts, each once.
QStringList currenciesOf(const QueryResult& contracts, int column) {
    QStringList currencies;
    for (int r = 0; r < contracts.rowCount(); ++r) {
        // Keeps the order of first appearance, which decides the order in which monthEndRates asks
        // for rates and so which missing rate is reported.
        if (!currencies.contains(contracts.value(r, column).toString()))
            currencies.append(contracts.value(r, column).toString());
    }
    return currencies;
}

// An accrual is a share of the contract's amount in cents: the share of the days billed up to the
// month's end less the share of those before it, so the months of a contract add up to its amount.
double accrualShare(double total, const BillableDays& days, const QDate& first, const QDate& last) {
    // No sold days means nothing to share, and it avoids a division by zero below.
    if (days.sold() == 0)
        return 0.0;
    // Rounds the running share to whole cents. Example: total 100, 30 sold days, 10 billed per
    // month gives 3333, 6667 and 10000 cents, so the months get 33.33, 33.34 and 33.33, which add
    // up to exactly 100.00.
    const auto upTo = [&](int billed) { return std::llround(total * billed / days.sold() * 100.0); };
    // The count is taken at the day after the month's last day and at its first day, so the
    // difference covers the days of the month.
    return static_cast<double>(upTo(days.before(last.addDays(1))) - upTo(days.before(first))) / 100.0;
}

// The month's row of a contract in the member account, written anew or over its open row. The values
// are UYEID, TARIH, ACIKLAMA, EVRAKNO, ISLEM, GELIR, TAHSILAT, KUR, UYELIKID and DOVIZ. A desk may
// realise the open row between the run's read and its write ("Gerçekleştir"), and a realised row is
// the desk's: each write changes the row only while it is still open, in the same statement, and
// says what it did.
class AccountRowWriter {
public:
    // Kept is a row the run found open that was realised before its write; Gone is an open row
    // that someone else removed before the run's delete.
    enum class Outcome { Created, Updated, Deleted, Kept, Gone };

    // The three statements are prepared once per run and reused for every contract. The insert
    // stores FATURALANAN and GERCEK as 0. The update and delete test GERCEK = 0 in their own
    // WHERE, so a row realised in between is left untouched. The update takes the row id as an
    // eleventh value after the ten shared ones.
    AccountRowWriter(TMiravaDB& db, const QString& kind)
        : m_db(db), m_kind(kind),
          m_insert(
              db,
              "INSERT INTO UYEISLEM (UYEID, TARIH, ACIKLAMA, EVRAKNO, ISLEM, GELIR, TAHSILAT, FATURALANAN, "
              "GERCEK, KUR, UYELIKID, DOVIZ) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?)"),
          m_update(
              db,
              "UPDATE UYEISLEM SET UYEID = ?, TARIH = ?, ACIKLAMA = ?, EVRAKNO = ?, ISLEM = ?, GELIR = ?, "
              "TAHSILAT = ?, FATURALANAN = 0, GERCEK = 0, KUR = ?, UYELIKID = ?, DOVIZ = ? WHERE "
              "UYEISLEMID = ? AND COALESCE(GERCEK, 0) = 0"),
          m_remove(db, "DELETE FROM UYEISLEM WHERE UYEISLEMID = ? AND COALESCE(GERCEK, 0) = 0") {}

    // A null `openRow` writes a new row; a row that was removed meanwhile is written anew.
    Outcome write(const QVariantList& values, const QVariant& openRow) {
        if (!openRow.isNull()) {
            // The open row's id is appended to the ten values so that it fills the WHERE's
            // placeholder.
            exec(m_update, values + QVariantList{openRow}, " kaydı yazılamadı");
            if (m_update.numRowsAffected() > 0)
                return Outcome::Updated;
            // No row was changed: either a desk realised it (it still exists, so nothing is
            // inserted) or it was deleted, and then control falls through to a fresh insert.
            if (stillThere(openRow))
                return Outcome::Kept;
        }
        exec(m_insert, values, " kaydı yazılamadı");
        return Outcome::Created;
    }

    Outcome remove(const QVariant& openRow) {
        // Zero rows affected means the row was realised (Kept) or had already been removed (Gone),
        // and stillThere tells which.
        exec(m_remove, {openRow}, " kaydı silinemedi");
        if (m_remove.numRowsAffected() > 0)
            return Outcome::Deleted;
        return stillThere(openRow) ? Outcome::Kept : Outcome::Gone;
    }

private:
    void exec(PreparedStatement& statement, const QVariantList& values, const char* failed) {
        if (!statement.exec(values))
            throw MiravaError(m_kind + failed + ": " + TMiravaDB::errorText(statement.error()));
    }
    // Whether the row the run found open, and its conditional write left alone, is still there: it
    // turned realised under the run rather than being removed.
    bool stillThere(const QVariant& row) {
        QueryResult found;
        QSqlError error;
        if (!m_db.run("SELECT UYEISLEMID FROM UYEISLEM WHERE UYEISLEMID = ?", {row}, &found, nullptr, &error))
            throw MiravaError(m_kind + " kaydı okunamadı: " + TMiravaDB::errorText(error));
        return !found.isEmpty();
    }

    TMiravaDB& m_db;
    const QString m_kind;
    PreparedStatement m_insert;
    PreparedStatement m_update;
    PreparedStatement m_remove;
};

void tally(MonthlyRunResult& result, AccountRowWriter::Outcome outcome) {
    // Gone adds to no counter: the run neither wrote nor kept anything for that row.
    switch (outcome) {
    case AccountRowWriter::Outcome::Created:
        ++result.created;
        break;
    case AccountRowWriter::Outcome::Updated:
        ++result.updated;
        break;
    case AccountRowWriter::Outcome::Deleted:
        ++result.deleted;
        break;
    case AccountRowWriter::Outcome::Kept:
        ++result.kept;
        break;
    case AccountRowWriter::Outcome::Gone:
        break;
    }
}

} // namespace

MonthlyRuns::MonthlyRuns(TFSDM& dm) : m_dm(dm), m_db(dm.DB()) {}

QString MonthlyRuns::paymentsDoneText(int year, int month) {
    // The month is not zero-padded: 2024 and 3 give "2024-3 Tahsilatlar oluşturuldu".
    return QString::number(year) + "-" + QString::number(month) + " Tahsilatlar oluşturuldu";
}

QString MonthlyRuns::accrualsDoneText(int year, int month) {
    return QString::number(year) + "-" + QString::number(month) + " Tahakkuklar oluşturuldu";
}

MonthlyRuns::Period MonthlyRuns::period(int year, int month) {
    // An impossible month such as 13 gives an invalid date and is refused before any transaction
    // begins.
    const QDate first(year, month, 1);
    if (!first.isValid())
        throw MiravaError(QStringLiteral("Geçersiz dönem: %1-%2").arg(year).arg(month));
    // Example: 2024 and 2 give 2024-02-01 to 2024-02-29, 29 days.
    return {first, QDate(year, month, first.daysInMonth()), first.daysInMonth()};
}

void MonthlyRuns::fail(const QString& what, const QString& error) const {
    // The database text is appended after ": " only when there is one.
    throw MiravaError(what + (error.isEmpty() ? QString() : ": " + error));
}

void MonthlyRuns::begin(const TransactionScope& scope) {
    // A scope that could not open a transaction stops the run at once.
    if (!scope.isActive())
        fail(QStringLiteral("Aylık çalışma başlatılamadı"), TMiravaDB::errorText(scope.error()));
    // Drawing from the runs' own counter holds its row until this transaction ends, so a second
    // desk's run starts only after the first one's rows are there to be found.
    Counters counters(m_db);
    if (!counters.SP_SAYAC_BUL(QStringLiteral("AYLIK_TAHAKKUK_CALISMASI")))
        fail(QStringLiteral("Aylık çalışma başlatılamadı"), counters.lastError());
}

QHash<QString, double> MonthlyRuns::monthEndRates(const QStringList& currencies, const QDate& day) {
    QHash<QString, double> rates;
    for (const QString& code : currencies) {
        QueryResult rate;
        QSqlError error;
        // One FNGET_KUR call per currency for the start of the month's last day, kind 3.
        if (!m_db.run("SELECT FNGET_KUR(?, ?, 3)",
                      {
                          day.startOfDay(),
                          code,
                      },
                      &rate, nullptr, &error))
            fail(QStringLiteral("Kur okunamadı"), TMiravaDB::errorText(error));
        const double value = rate.value(0, 0).toDouble();
        // A null or zero rate throws. Rates are read before the write loop, so no row of the month
        // has been written yet when this happens.
        if (rate.value(0, 0).isNull() || value == 0.0)
            throw MiravaError(code + " para birimi için kur bilgisi yok");
        rates.insert(code, value);
    }
    return rates;
}

MonthlyRunResult MonthlyRuns::payments(int year, int month) {
    const Period p = period(year, month);
    const QDate next = p.last.addDays(1);
    TransactionScope scope(m_db);
    begin(scope);
    QSqlError error;
    QueryResult contracts, paid, existing;
    // A contract takes part when it spans the whole month, starts in it or ends in it (STARIH
    // before the next month's first day).
    if (!m_db.run(
            "SELECT UUYELIKID, UYEID, FATURA_UYEID, ODEME_GUNU, SOZLESMETARIHI, BTARIH, TAKSIT, TUTAR, "
            "DOVIZ, "
            "SOZLESMENO FROM KRUYEUYELIK WHERE (BTARIH <= ? AND STARIH >= ?) OR (BTARIH >= ? AND BTARIH < ?) "
            "OR (STARIH >= ? AND STARIH < ?) ORDER BY UUYELIKID",
            {p.first, p.last, p.first, next, p.first, next}, &contracts, nullptr, &error) ||
        !m_db.run("SELECT UYELIKID, SUM(TAHSILAT) FROM UYEISLEM WHERE UYELIKID IS NOT NULL GROUP BY UYELIKID",
                  {}, &paid, nullptr, &error) ||
        !m_db.run(
            "SELECT UYELIKID, UYEISLEMID, GERCEK FROM UYEISLEM WHERE ISLEM = ? AND TARIH >= ? AND TARIH < ? "
            "AND UYELIKID IS NOT NULL ORDER BY UYEISLEMID",
            {kPayment, p.first, next}, &existing, nullptr, &error))
        fail(QStringLiteral("Sözleşmeler okunamadı"), TMiravaDB::errorText(error));
    QHash<int, double> paidSoFar;
    for (int r = 0; r < paid.rowCount(); ++r)
        paidSoFar.insert(paid.value(r, 0).toInt(), paid.value(r, 1).toDouble());
    // The open or realised payment row of this month for each contract, if any.
    const QHash<int, int> rowOf = firstRowOfEach(existing);
    // Column 8 of the contract query is DOVIZ.
    const QHash<QString, double> rates = monthEndRates(currenciesOf(contracts, 8), p.last);
    AccountRowWriter writer(m_db, kPayment);
    MonthlyRunResult result;
    for (int r = 0; r < contracts.rowCount(); ++r) {
        const int contract = contracts.value(r, 0).toInt();
        // The invoiced member (FATURA_UYEID) pays when set; otherwise the member himself.
        const int payer = contracts.value(r, 2).toInt() != 0 ? contracts.value(r, 2).toInt()
                                                             : contracts.value(r, 1).toInt();
        int dueDay = contracts.value(r, 3).toInt();
        // Without a payment day the day of the contract date is used, and anything below 1 ends up
        // as 1.
        if (dueDay <= 0)
            dueDay = runDate(contracts.value(r, 4)).day();
        dueDay = std::max(dueDay, 1);
        // A day past the month's end moves to its last day: day 31 in February 2024 gives
        // 2024-02-29.
        const QDate rowDate = p.last.day() < dueDay ? p.last : QDate(year, month, dueDay);
        const int instalments = contracts.value(r, 6).toInt();
        // Single-payment contracts get "TEK ODEME", the others e.g. "4.TAKSIT ODEME", counted from
        // BTARIH.
        const QString text =
            instalments <= 1 ? QStringLiteral("TEK ODEME")
                             : QString::number(monthOfContract(runDate(contracts.value(r, 5)), year, month)) +
                                   ".TAKSIT ODEME";
        const double total = contracts.value(r, 7).toDouble();
        const double soFar = paidSoFar.value(contract);
        // One instalment of the total, capped at what is left. Example: total 900 in 3 instalments
        // gives 300; with 800 paid so far, 900 − 1100 < 0, so the amount becomes 100.
        double amount = total / std::max(instalments, 1);
        if (total - (soFar + amount) < 0)
            amount = total - soFar;
        // Nothing is left owed, so this contract gets no write and no removal.
        if (amount < kNoAmount)
            continue;
        const QString currency = contracts.value(r, 8).toString();
        // The order matches the writer's placeholders; GELIR is 0 on a payment row and the rate is
        // the month-end rate of the contract's currency.
        const QVariantList values{payer,    rowDate, text,   contracts.value(r, 9),
                                  kPayment, 0.0,     amount, rates.value(currency),
                                  contract, currency};
        const auto found = rowOf.constFind(contract);
        // A realised row of the month is the desk's, so it is only counted.
        if (found != rowOf.constEnd() && existing.value(*found, 2).toInt() != 0) {
            ++result.kept;
            continue;
        }
        tally(result,
              writer.write(values, found == rowOf.constEnd() ? QVariant() : existing.value(*found, 1)));
    }
    if (!scope.commit())
        fail(QStringLiteral("Aylık çalışma kaydedilemedi"), TMiravaDB::errorText(scope.error()));
    return result;
}

// Reads every contract, not only the month's, with the dialect's lock clause, and groups the
// freezes by contract with each start and end turned into a date.
QHash<int, QVector<ContractPeriod::Freeze>> MonthlyRuns::lockContractsAndReadFreezes(QueryResult& contracts) {
    // The contracts are locked in key order before their freezes are read, as the freeze guard locks
    // the contract before it looks for accruals: a freeze saved while the month is accrued either
    // is in the run's reading or finds the month's accrual and is refused.
    QSqlError error;
    QueryResult freezes;
    if (!m_db.run("SELECT UUYELIKID, STARIH, FIILI_BTARIH FROM KRUYEUYELIK ORDER BY UUYELIKID" +
                      m_db.dialect().lockRowsClause(),
                  {}, &contracts, nullptr, &error) ||
        !m_db.run("SELECT UYELIKID, BASLAMA, BITIS FROM KRUYELIK_DONDURMA", {}, &freezes, nullptr, &error))
        fail(QStringLiteral("Sözleşmeler okunamadı"), TMiravaDB::errorText(error));
    QHash<int, QVector<ContractPeriod::Freeze>> freezesOf;
    for (int r = 0; r < freezes.rowCount(); ++r)
        freezesOf[freezes.value(r, 0).toInt()].append(
            {runDate(freezes.value(r, 1)), runDate(freezes.value(r, 2))});
    return freezesOf;
}

void MonthlyRuns::recomputeActualEnds(const QueryResult& contracts,
                                      const QHash<int, QVector<ContractPeriod::Freeze>>& freezesOf) {
    // The actual end is the planned end (STARIH) moved forward by the frozen days. Example:
    // 2024-06-30 with 10 frozen days gives 2024-07-10.
    PreparedStatement update(m_db, "UPDATE KRUYEUYELIK SET FIILI_BTARIH = ? WHERE UUYELIKID = ?");
    for (int r = 0; r < contracts.rowCount(); ++r) {
        const int contract = contracts.value(r, 0).toInt();
        const QDate planned = runDate(contracts.value(r, 1));
        // A contract without a planned end has no actual end to compute.
        if (!planned.isValid())
            continue;
        const QDate actual = planned.addDays(ContractPeriod::frozenDays(freezesOf.value(contract)));
        // It is written only when it differs from the stored one, so unchanged contracts cost no
        // update.
        if (runDate(contracts.value(r, 2)) != actual && !update.exec({actual, contract}))
            fail(QStringLiteral("Sözleşme bitiş tarihi yazılamadı"), TMiravaDB::errorText(update.error()));
    }
}

// Lock, recompute, then read: the contract query's COALESCE(FIILI_BTARIH, STARIH) tests the period
// against the ends just written in this transaction.
MonthlyRunResult MonthlyRuns::accruals(int year, int month) {
    const Period p = period(year, month);
    const QDate next = p.last.addDays(1);
    TransactionScope scope(m_db);
    begin(scope);
    QueryResult allContracts;
    const QHash<int, QVector<ContractPeriod::Freeze>> freezesOf = lockContractsAndReadFreezes(allContracts);
    recomputeActualEnds(allContracts, freezesOf);
    QSqlError error;
    QueryResult contracts, existing, accrued, payments;
    const QString actualEnd = QStringLiteral("COALESCE(FIILI_BTARIH, STARIH)");
    // The columns are 0 key, 1 member, 2 BTARIH, 3 STARIH, 4 actual end, 5 TUTAR, 6 KUR, 7 DOVIZ
    // and 8 SOZLESMENO.
    if (!m_db.run("SELECT UUYELIKID, UYEID, BTARIH, STARIH, " + actualEnd +
                      ", TUTAR, KUR, DOVIZ, SOZLESMENO FROM KRUYEUYELIK WHERE (BTARIH <= ? AND " + actualEnd +
                      " >= ?) OR (BTARIH >= ? AND BTARIH < ?) OR (" + actualEnd + " >= ? AND " + actualEnd +
                      " < ?) ORDER BY UUYELIKID",
                  {p.first, p.last, p.first, next, p.first, next}, &contracts, nullptr, &error) ||
        !m_db.run(
            "SELECT UYELIKID, UYEISLEMID, GERCEK, GELIR FROM UYEISLEM WHERE ISLEM = ? AND TARIH >= ? AND "
            "TARIH < ? AND UYELIKID IS NOT NULL ORDER BY UYEISLEMID",
            {kAccrual, p.first, next}, &existing, nullptr, &error) ||
        !m_db.run("SELECT UYELIKID, SUM(GELIR) FROM UYEISLEM WHERE ISLEM = ? AND TARIH < ? AND UYELIKID IS "
                  "NOT NULL "
                  "GROUP BY UYELIKID",
                  {kAccrual, next}, &accrued, nullptr, &error) ||
        !m_db.run(
            "SELECT UYELIKID, TAHSILAT, KUR FROM UYEISLEM WHERE ISLEM = ? AND GERCEK <> 0 AND TARIH < ? AND "
            "UYELIKID IS NOT NULL ORDER BY UYELIKID, UYEISLEMID",
            {kPayment, next}, &payments, nullptr, &error))
        fail(QStringLiteral("Sözleşmeler okunamadı"), TMiravaDB::errorText(error));

    QHash<int, double> accruedSoFar;
    for (int r = 0; r < accrued.rowCount(); ++r)
        accruedSoFar.insert(accrued.value(r, 0).toInt(), accrued.value(r, 1).toDouble());
    QHash<int, QPair<int, int>> paymentRows; // contract → first row and count in `payments`
    for (int r = 0; r < payments.rowCount(); ++r) {
        auto& range = paymentRows[payments.value(r, 0).toInt()];
        // Stores the first row and the count of each contract's run. Example: contract 5 at rows
        // 2, 3 and 4 gives {2, 3}.
        if (range.second++ == 0)
            range.first = r;
    }
    const QHash<int, int> rowOf = firstRowOfEach(existing);
    const QHash<QString, double> rates = monthEndRates(currenciesOf(contracts, 7), p.last);
    AccountRowWriter writer(m_db, QStringLiteral("Tahakkuk"));
    MonthlyRunResult result;
    for (int r = 0; r < contracts.rowCount(); ++r) {
        const int contract = contracts.value(r, 0).toInt();
        const BillableDays days(runDate(contracts.value(r, 2)), runDate(contracts.value(r, 3)),
                                runDate(contracts.value(r, 4)), freezesOf.value(contract));
        // Billable days inside the month, with freezes and the actual end taken into account.
        const int billable = days.between(p.first, p.last);
        const auto found = rowOf.constFind(contract);
        const bool realised = found != rowOf.constEnd() && existing.value(*found, 2).toInt() != 0;
        if (realised) {
            ++result.kept;
            continue;
        }
        // No billable day this month: an open accrual row left from an earlier run is deleted and
        // no new one is written.
        if (billable <= 0) {
            if (found != rowOf.constEnd())
                tally(result, writer.remove(existing.value(*found, 1)));
            continue;
        }
        const double income = accrualShare(contracts.value(r, 5).toDouble(), days, p.first, p.last);
        // The closing step: the rate of the payment that covers the accruals up to this month.
        const QString currency = contracts.value(r, 7).toString();
        double rate = rates.value(currency);
        // What has to be paid through this month, with this month's old GELIR swapped for the new
        // share.
        double uncovered = accruedSoFar.value(contract) -
                           (found != rowOf.constEnd() ? existing.value(*found, 3).toDouble() : 0.0) + income;
        const QPair<int, int> paidRange = paymentRows.value(contract, {0, 0});
        // The first realised payment at which the payments add up to that amount gives the rate.
        // Example: 300 due, payments 150 at 30 and 200 at 32 leave 150 and then −50, so the rate
        // is 32; if they never cover it, the month-end rate stays.
        for (int i = paidRange.first; i < paidRange.first + paidRange.second; ++i) {
            uncovered -= payments.value(i, 1).toDouble();
            if (uncovered <= 0) {
                rate = payments.value(i, 2).toDouble();
                break;
            }
        }
        // Accrual rows are dated on the month's last day and read e.g. "12 GÜNLÜK KULLANIM".
        const QVariantList values{contracts.value(r, 1),
                                  p.last,
                                  QString::number(billable) + " GÜNLÜK KULLANIM",
                                  contracts.value(r, 8),
                                  kAccrual,
                                  income,
                                  0.0,
                                  rate,
                                  contract,
                                  currency};
        tally(result,
              writer.write(values, found == rowOf.constEnd() ? QVariant() : existing.value(*found, 1)));
    }
    if (!scope.commit())
        fail(QStringLiteral("Aylık çalışma kaydedilemedi"), TMiravaDB::errorText(scope.error()));
    return result;
}

} // namespace mirava
