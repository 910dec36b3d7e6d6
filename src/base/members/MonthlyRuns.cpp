#include "members/MonthlyRuns.h"

#include "data/Counters.h"
#include "data/PreparedStatement.h"
#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"

#include <QBitArray>
#include <algorithm>

namespace mirava {

namespace {

const QString kPayment = QStringLiteral("Ödeme");
const QString kAccrual = QStringLiteral("Gelir");
// A share smaller than half a kuruş is what is left of dividing an amount, not money owed.
constexpr double kNoAmount = 0.005;

QDate runDate(const QVariant& value) {
    return QueryResult::toDate(value);
}

// Whole months from `from` to `to`; none when `to` is not later.
int wholeMonths(const QDate& from, const QDate& to) {
    if (!from.isValid() || to <= from)
        return 0;
    int months = (to.year() - from.year()) * 12 + to.month() - from.month();
    if (to.day() < from.day())
        --months;
    return std::max(months, 0);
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
        if (!currencies.contains(contracts.value(r, column).toString()))
            currencies.append(contracts.value(r, column).toString());
    }
    return currencies;
}

struct Freeze {
    QDate first;
    QDate last;
};

// The month's row of a contract in the member account, written anew or over its open row. The values
// are UYEID, TARIH, ACIKLAMA, EVRAKNO, ISLEM, GELIR, TAHSILAT, KUR, UYELIKID and DOVIZ.
class AccountRowWriter {
public:
    explicit AccountRowWriter(TMiravaDB& db)
        : m_insert(
              db,
              "INSERT INTO UYEISLEM (UYEID, TARIH, ACIKLAMA, EVRAKNO, ISLEM, GELIR, TAHSILAT, FATURALANAN, "
              "GERCEK, KUR, UYELIKID, DOVIZ) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?)"),
          m_update(
              db,
              "UPDATE UYEISLEM SET UYEID = ?, TARIH = ?, ACIKLAMA = ?, EVRAKNO = ?, ISLEM = ?, GELIR = ?, "
              "TAHSILAT = ?, FATURALANAN = 0, GERCEK = 0, KUR = ?, UYELIKID = ?, DOVIZ = ? WHERE "
              "UYEISLEMID = ?") {}

    // A null `openRow` writes a new row. False with `error` set when the row could not be written.
    bool write(const QVariantList& values, const QVariant& openRow, QString& error) {
        PreparedStatement& statement = openRow.isNull() ? m_insert : m_update;
        if (statement.exec(openRow.isNull() ? values : values + QVariantList{openRow}))
            return true;
        error = TMiravaDB::errorText(statement.error());
        return false;
    }

private:
    PreparedStatement m_insert;
    PreparedStatement m_update;
};

} // namespace

MonthlyRuns::MonthlyRuns(TFSDM& dm) : m_dm(dm), m_db(dm.DB()) {}

QString MonthlyRuns::paymentsDoneText(int year, int month) {
    return QString::number(year) + "-" + QString::number(month) + " Tahsilatlar oluşturuldu";
}

QString MonthlyRuns::accrualsDoneText(int year, int month) {
    return QString::number(year) + "-" + QString::number(month) + " Tahakkuklar oluşturuldu";
}

MonthlyRuns::Period MonthlyRuns::period(int year, int month) {
    const QDate first(year, month, 1);
    if (!first.isValid())
        throw MiravaError(QStringLiteral("Geçersiz dönem: %1-%2").arg(year).arg(month));
    return {first, QDate(year, month, first.daysInMonth()), first.daysInMonth()};
}

void MonthlyRuns::fail(const QString& what, const QString& error) const {
    throw MiravaError(what + (error.isEmpty() ? QString() : ": " + error));
}

void MonthlyRuns::begin(const TransactionScope& scope) {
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
        if (!m_db.run("SELECT FNGET_KUR(?, ?, 3)",
                      {
                          day.startOfDay(),
                          code,
                      },
                      &rate, nullptr, &error))
            fail(QStringLiteral("Kur okunamadı"), TMiravaDB::errorText(error));
        const double value = rate.value(0, 0).toDouble();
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
    const QHash<int, int> rowOf = firstRowOfEach(existing);
    const QHash<QString, double> rates = monthEndRates(currenciesOf(contracts, 8), p.last);
    AccountRowWriter writer(m_db);
    MonthlyRunResult result;
    for (int r = 0; r < contracts.rowCount(); ++r) {
        const int contract = contracts.value(r, 0).toInt();
        const int payer = contracts.value(r, 2).toInt() != 0 ? contracts.value(r, 2).toInt()
                                                             : contracts.value(r, 1).toInt();
        int dueDay = contracts.value(r, 3).toInt();
        if (dueDay <= 0)
            dueDay = runDate(contracts.value(r, 4)).day();
        dueDay = std::max(dueDay, 1);
        const QDate rowDate = p.last.day() < dueDay ? p.last : QDate(year, month, dueDay);
        const int instalments = contracts.value(r, 6).toInt();
        const QString text =
            instalments <= 1
                ? QStringLiteral("TEK ODEME")
                : QString::number(wholeMonths(runDate(contracts.value(r, 5)), p.first) + 1) + ".TAKSIT ODEME";
        const double total = contracts.value(r, 7).toDouble();
        const double soFar = paidSoFar.value(contract);
        double amount = total / std::max(instalments, 1);
        if (total - (soFar + amount) < 0)
            amount = total - soFar;
        if (amount < kNoAmount)
            continue;
        const QString currency = contracts.value(r, 8).toString();
        const QVariantList values{payer,    rowDate, text,   contracts.value(r, 9),
                                  kPayment, 0.0,     amount, rates.value(currency),
                                  contract, currency};
        const auto found = rowOf.constFind(contract);
        if (found != rowOf.constEnd() && existing.value(*found, 2).toInt() != 0) {
            ++result.kept;
            continue;
        }
        QString failure;
        if (!writer.write(values, found == rowOf.constEnd() ? QVariant() : existing.value(*found, 1),
                          failure))
            fail(QStringLiteral("Ödeme kaydı yazılamadı"), failure);
        ++(found == rowOf.constEnd() ? result.created : result.updated);
    }
    if (!scope.commit())
        fail(QStringLiteral("Aylık çalışma kaydedilemedi"), TMiravaDB::errorText(scope.error()));
    return result;
}

void MonthlyRuns::recomputeActualEnds() {
    QSqlError error;
    QueryResult contracts, freezes;
    if (!m_db.run("SELECT UUYELIKID, STARIH, FIILI_BTARIH FROM KRUYEUYELIK WHERE STARIH IS NOT NULL", {},
                  &contracts, nullptr, &error) ||
        !m_db.run("SELECT UYELIKID, BASLAMA, BITIS FROM KRUYELIK_DONDURMA", {}, &freezes, nullptr, &error))
        fail(QStringLiteral("Sözleşmeler okunamadı"), TMiravaDB::errorText(error));
    QHash<int, int> frozen;
    for (int r = 0; r < freezes.rowCount(); ++r) {
        const QDate first = runDate(freezes.value(r, 1));
        const QDate last = runDate(freezes.value(r, 2));
        if (first.isValid() && last.isValid())
            frozen[freezes.value(r, 0).toInt()] += static_cast<int>(first.daysTo(last)) + 1;
    }
    PreparedStatement update(m_db, "UPDATE KRUYEUYELIK SET FIILI_BTARIH = ? WHERE UUYELIKID = ?");
    for (int r = 0; r < contracts.rowCount(); ++r) {
        const int contract = contracts.value(r, 0).toInt();
        const QDate actual = runDate(contracts.value(r, 1)).addDays(frozen.value(contract));
        if (runDate(contracts.value(r, 2)) != actual && !update.exec({actual, contract}))
            fail(QStringLiteral("Sözleşme bitiş tarihi yazılamadı"), TMiravaDB::errorText(update.error()));
    }
}

int MonthlyRuns::billableDays(const QDate& first, const QDate& last, const QDate& start,
                              const QDate& actualEnd, const QDate& freezeStart, const QDate& freezeEnd,
                              int frozenInContract) {
    const int days = static_cast<int>(first.daysTo(last)) + 1;
    const int before = start > first ? static_cast<int>(first.daysTo(start)) : 0;
    const int after = actualEnd.isValid() && actualEnd < last ? static_cast<int>(actualEnd.daysTo(last)) : 0;
    const int contractDays = std::max(days - before - after, 0);
    if (!freezeStart.isValid())
        return contractDays;
    const bool wholeMonth = (freezeStart < first && freezeEnd > last) ||
                            (freezeStart == first && freezeEnd > last) ||
                            (freezeEnd == last && freezeStart < first);
    // The days neither frozen nor outside the contract: for the months the usual cases do not cover.
    const int unfrozen = std::max(contractDays - frozenInContract, 0);
    if (wholeMonth)
        return contractDays == days ? 0 : unfrozen;
    if (freezeStart < first && freezeEnd < last)
        return static_cast<int>(freezeEnd.daysTo(last));
    if (freezeStart > first && freezeEnd > last)
        return static_cast<int>(first.daysTo(freezeStart));
    return unfrozen;
}

MonthlyRunResult MonthlyRuns::accruals(int year, int month) {
    const Period p = period(year, month);
    const QDate next = p.last.addDays(1);
    TransactionScope scope(m_db);
    begin(scope);
    recomputeActualEnds();
    QSqlError error;
    QueryResult contracts, freezes, existing, accrued, payments;
    const QString actualEnd = QStringLiteral("COALESCE(FIILI_BTARIH, STARIH)");
    if (!m_db.run("SELECT UUYELIKID, UYEID, BTARIH, STARIH, " + actualEnd +
                      ", TUTAR, KUR, DOVIZ, SOZLESMENO FROM KRUYEUYELIK WHERE (BTARIH <= ? AND " + actualEnd +
                      " >= ?) OR (BTARIH >= ? AND BTARIH < ?) OR (" + actualEnd + " >= ? AND " + actualEnd +
                      " < ?) ORDER BY UUYELIKID",
                  {p.first, p.last, p.first, next, p.first, next}, &contracts, nullptr, &error) ||
        !m_db.run("SELECT UYELIKID, BASLAMA, BITIS FROM KRUYELIK_DONDURMA WHERE BASLAMA < ? AND BITIS >= ?",
                  {next, p.first}, &freezes, nullptr, &error) ||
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

    QHash<int, QVector<Freeze>> freezesOf;
    for (int r = 0; r < freezes.rowCount(); ++r)
        freezesOf[freezes.value(r, 0).toInt()].append(
            {runDate(freezes.value(r, 1)), runDate(freezes.value(r, 2))});
    QHash<int, double> accruedSoFar;
    for (int r = 0; r < accrued.rowCount(); ++r)
        accruedSoFar.insert(accrued.value(r, 0).toInt(), accrued.value(r, 1).toDouble());
    QHash<int, QPair<int, int>> paymentRows; // contract → first row and count in `payments`
    for (int r = 0; r < payments.rowCount(); ++r) {
        auto& range = paymentRows[payments.value(r, 0).toInt()];
        if (range.second++ == 0)
            range.first = r;
    }
    const QHash<int, int> rowOf = firstRowOfEach(existing);
    const QHash<QString, double> rates = monthEndRates(currenciesOf(contracts, 7), p.last);
    AccountRowWriter writer(m_db);
    PreparedStatement remove(m_db, "DELETE FROM UYEISLEM WHERE UYEISLEMID = ?");
    MonthlyRunResult result;
    for (int r = 0; r < contracts.rowCount(); ++r) {
        const int contract = contracts.value(r, 0).toInt();
        const QDate start = runDate(contracts.value(r, 2));
        const QDate plannedEnd = runDate(contracts.value(r, 3));
        const QDate end = runDate(contracts.value(r, 4));
        QDate freezeStart, freezeEnd;
        QBitArray frozenDay(p.days);
        for (const Freeze& f : freezesOf.value(contract)) {
            if (!freezeStart.isValid() || f.first < freezeStart)
                freezeStart = f.first;
            if (!freezeEnd.isValid() || f.last > freezeEnd)
                freezeEnd = f.last;
            for (QDate d = std::max(f.first, std::max(p.first, start));
                 d <= f.last && d <= p.last && d <= end; d = d.addDays(1))
                frozenDay.setBit(static_cast<int>(p.first.daysTo(d)));
        }
        const int billable = billableDays(p.first, p.last, start, end, freezeStart, freezeEnd,
                                          static_cast<int>(frozenDay.count(true)));
        const auto found = rowOf.constFind(contract);
        const bool realised = found != rowOf.constEnd() && existing.value(*found, 2).toInt() != 0;
        if (realised) {
            ++result.kept;
            continue;
        }
        if (billable <= 0) {
            if (found != rowOf.constEnd()) {
                if (!remove.exec({existing.value(*found, 1)}))
                    fail(QStringLiteral("Tahakkuk kaydı silinemedi"), TMiravaDB::errorText(remove.error()));
                ++result.deleted;
            }
            continue;
        }
        const double total = contracts.value(r, 5).toDouble();
        const qint64 contractDays =
            start.isValid() && plannedEnd.isValid() ? start.daysTo(plannedEnd) + 1 : 0;
        const double income = contractDays > 0 ? total / static_cast<double>(contractDays) * billable : 0.0;
        // The closing step: the rate of the payment that covers the accruals up to this month.
        const QString currency = contracts.value(r, 7).toString();
        double rate = rates.value(currency);
        double uncovered = accruedSoFar.value(contract) -
                           (found != rowOf.constEnd() ? existing.value(*found, 3).toDouble() : 0.0) + income;
        const QPair<int, int> paidRange = paymentRows.value(contract, {0, 0});
        for (int i = paidRange.first; i < paidRange.first + paidRange.second; ++i) {
            uncovered -= payments.value(i, 1).toDouble();
            if (uncovered <= 0) {
                rate = payments.value(i, 2).toDouble();
                break;
            }
        }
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
        QString failure;
        if (!writer.write(values, found == rowOf.constEnd() ? QVariant() : existing.value(*found, 1),
                          failure))
            fail(QStringLiteral("Tahakkuk kaydı yazılamadı"), failure);
        ++(found == rowOf.constEnd() ? result.created : result.updated);
    }
    if (!scope.commit())
        fail(QStringLiteral("Aylık çalışma kaydedilemedi"), TMiravaDB::errorText(scope.error()));
    return result;
}

} // namespace mirava
