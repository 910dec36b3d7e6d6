#include "account/MemberBalances.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"

namespace mirava {

namespace {

const QString kPayment = QStringLiteral("Ödeme");

// Half a kuruş: sums of floating amounts that should cancel leave dust, which is no debt.
constexpr double kOwed = 0.005;

const QString kDebtorsCondition =
    QStringLiteral(" WHERE B.TOPLAMBORCU > %1 OR B.EXTRABORCU > %1 OR B.UYELIKBORCU > %1 OR B.BAKIYE > %1 "
                   "OR B.HESAPBAKIYE > %1 OR B.SPABAKIYE > %1");

} // namespace

QString MemberBalances::groupedSql(const QString& memberCondition) {
    // Each table is summed per member on its own, found through its member index; only the few
    // per-member sums meet in the outer grouping, never the rows themselves. A figure's rows are
    // summed as they are (SUM passes over NULLs) and a member without any gets 0 once, at the end:
    // per-row COALESCE and ELSE branches cost more than the whole grouping.
    return QStringLiteral(
               "SELECT UYEID, COALESCE(SUM(TOPLAMBORCU), 0) AS TOPLAMBORCU, "
               "COALESCE(SUM(EXTRABORCU), 0) AS EXTRABORCU, COALESCE(SUM(UYELIKBORCU), 0) AS UYELIKBORCU, "
               "COALESCE(SUM(TOPLAMBORCU), 0) + COALESCE(SUM(EXTRABORCU), 0) AS BAKIYE, "
               "COALESCE(SUM(GELIR), 0) - COALESCE(SUM(TAHSILAT), 0) AS HESAPBAKIYE, "
               "COALESCE(SUM(SPABAKIYE), 0) AS SPABAKIYE, COALESCE(SUM(BONUS), 0) AS BONUS FROM ("
               "SELECT UYEID, "
               "SUM(CASE WHEN ISLEM = ? AND TARIH < ? AND COALESCE(GERCEK, 0) = 0 THEN TAHSILAT END) "
               "AS TOPLAMBORCU, "
               "SUM(CASE WHEN ISLEMTIPI = 0 THEN COALESCE(GELIR, 0) - COALESCE(TAHSILAT, 0) END) AS "
               "EXTRABORCU, "
               "SUM(CASE WHEN ISLEM = ? AND ISLEMTIPI <> 0 AND COALESCE(GERCEK, 0) <> 1 THEN TAHSILAT END) "
               "AS UYELIKBORCU, "
               "SUM(GELIR) AS GELIR, SUM(TAHSILAT) AS TAHSILAT, NULL AS SPABAKIYE, SUM(BONUS) AS BONUS "
               "FROM UYEISLEM WHERE %1 GROUP BY UYEID "
               "UNION ALL "
               "SELECT UYEID, NULL, NULL, NULL, NULL, NULL, SUM(COALESCE(BORC, 0) - COALESCE(ALACAK, 0)), "
               "NULL "
               "FROM KRUYEISLEM WHERE %1 GROUP BY UYEID"
               ") M GROUP BY UYEID")
        .arg(memberCondition);
}

QVariantList MemberBalances::params(const QDate& today, const QVariantList& conditionParams) {
    // TARIH holds a time of day too: "due up to today" is before the start of tomorrow.
    return QVariantList{kPayment, today.addDays(1), kPayment} + conditionParams + conditionParams;
}

MemberBalances::MemberBalances(TMiravaDB& db) : m_db(db) {}

std::optional<MemberBalance> MemberBalances::read(int memberId, const QDate& today) {
    const auto rows = readRows(groupedSql(QStringLiteral("UYEID = ?")), params(today, {memberId}));
    if (!rows)
        return std::nullopt;
    if (rows->isEmpty()) {
        MemberBalance none;
        none.memberId = memberId;
        return none;
    }
    return rows->first();
}

std::optional<QVector<MemberBalance>> MemberBalances::debtors(const QDate& today) {
    const QString sql = "SELECT * FROM (" + groupedSql(QStringLiteral("UYEID IS NOT NULL")) + ") B" +
                        kDebtorsCondition.arg(kOwed) + " ORDER BY B.UYEID";
    return readRows(sql, params(today, {}));
}

std::optional<QVector<MemberBalance>> MemberBalances::readRows(const QString& sql,
                                                               const QVariantList& params) {
    QueryResult rows;
    QSqlError error;
    if (!m_db.run(sql, params, &rows, nullptr, &error)) {
        m_lastError = TMiravaDB::errorText(error);
        return std::nullopt;
    }
    m_lastError.clear();
    QVector<MemberBalance> balances;
    balances.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row) {
        MemberBalance b;
        b.memberId = rows.value(row, "UYEID").toInt();
        b.dueInstalments = rows.value(row, "TOPLAMBORCU").toDouble();
        b.extraBalance = rows.value(row, "EXTRABORCU").toDouble();
        b.membershipDebt = rows.value(row, "UYELIKBORCU").toDouble();
        b.accountBalance = rows.value(row, "HESAPBAKIYE").toDouble();
        b.spaBalance = rows.value(row, "SPABAKIYE").toDouble();
        b.earnedBonus = rows.value(row, "BONUS").toDouble();
        balances.append(b);
    }
    return balances;
}

} // namespace mirava
