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
    // Each table is summed per member on its own, found through its member index, and the two sets
    // of sums meet member by member: the rows themselves are read once and never regrouped. A
    // figure sums only its own rows (FILTER) and a member without any gets 0 at the end.
    return QStringLiteral(
               "SELECT COALESCE(A.UYEID, S.UYEID) AS UYEID, COALESCE(A.TOPLAMBORCU, 0) AS TOPLAMBORCU, "
               "COALESCE(A.EXTRABORCU, 0) AS EXTRABORCU, COALESCE(A.UYELIKBORCU, 0) AS UYELIKBORCU, "
               "COALESCE(A.TOPLAMBORCU, 0) + COALESCE(A.EXTRABORCU, 0) AS BAKIYE, "
               "COALESCE(A.GELIR, 0) - COALESCE(A.TAHSILAT, 0) AS HESAPBAKIYE, "
               "COALESCE(S.SPABAKIYE, 0) AS SPABAKIYE, COALESCE(A.BONUS, 0) AS BONUS FROM ("
               "SELECT UYEID, "
               "SUM(TAHSILAT) FILTER (WHERE ISLEM = ? AND TARIH < ? AND COALESCE(GERCEK, 0) = 0) AS "
               "TOPLAMBORCU, "
               "SUM(COALESCE(GELIR, 0) - COALESCE(TAHSILAT, 0)) FILTER (WHERE ISLEMTIPI = 0) AS EXTRABORCU, "
               "SUM(TAHSILAT) FILTER (WHERE ISLEM = ? AND ISLEMTIPI <> 0 AND COALESCE(GERCEK, 0) <> 1) "
               "AS UYELIKBORCU, SUM(GELIR) AS GELIR, SUM(TAHSILAT) AS TAHSILAT, SUM(BONUS) AS BONUS "
               "FROM UYEISLEM WHERE %1 GROUP BY UYEID) A FULL JOIN ("
               "SELECT UYEID, SUM(COALESCE(BORC, 0) - COALESCE(ALACAK, 0)) AS SPABAKIYE "
               "FROM KRUYEISLEM WHERE %1 GROUP BY UYEID) S ON S.UYEID = A.UYEID")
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
