#include "account/MemberBalances.h"

#include "data/QueryResult.h"
#include "data/ReportingRun.h"
#include "data/TMiravaDB.h"

#include <climits>

namespace mirava {

namespace {

const QString kPayment = QStringLiteral("Ödeme");

// Half a kuruş: sums of floating amounts that should cancel leave dust, which is no debt.
constexpr double kOwed = 0.005;

// The account figures of each member with rows, each over its own rows (FILTER), grouped through the
// member index. The integer flags are tested before the texts, so most rows are decided without
// reading their texts.
QString accountSumsSql(const QString& memberCondition) {
    return QStringLiteral(
               "SELECT UYEID, "
               "SUM(TAHSILAT) FILTER (WHERE COALESCE(GERCEK, 0) = 0 AND ISLEM = ? AND TARIH < ?) AS "
               "TOPLAMBORCU, "
               "SUM(COALESCE(GELIR, 0) - COALESCE(TAHSILAT, 0)) FILTER (WHERE ISLEMTIPI = 0) AS EXTRABORCU, "
               "SUM(TAHSILAT) FILTER (WHERE COALESCE(GERCEK, 0) <> 1 AND ISLEMTIPI <> 0 AND ISLEM = ?) "
               "AS UYELIKBORCU, SUM(GELIR) AS GELIR, SUM(TAHSILAT) AS TAHSILAT, SUM(BONUS) AS BONUS "
               "FROM UYEISLEM WHERE %1 GROUP BY UYEID")
        .arg(memberCondition);
}

QString spaSumsSql(const QString& memberCondition) {
    return QStringLiteral("SELECT UYEID, SUM(COALESCE(BORC, 0) - COALESCE(ALACAK, 0)) AS SPABAKIYE "
                          "FROM KRUYEISLEM WHERE %1 GROUP BY UYEID")
        .arg(memberCondition);
}

QVariantList accountSumsParams(const QDate& today) {
    // TARIH holds a time of day too: "due up to today" is before the start of tomorrow.
    return QVariantList{kPayment, today.addDays(1), kPayment};
}

bool owes(const MemberBalance& b) {
    for (double figure :
         {b.dueInstalments, b.extraBalance, b.membershipDebt, b.total(), b.accountBalance, b.spaBalance})
        if (figure > kOwed)
            return true;
    return false;
}

// Reads the account figures of a row of accountSumsSql(), by column number: the columns are
// UYEID, TOPLAMBORCU, EXTRABORCU, UYELIKBORCU, GELIR, TAHSILAT, BONUS.
void readAccountFigures(const QueryResult& rows, int row, MemberBalance& b) {
    b.dueInstalments = rows.value(row, 1).toDouble();
    b.extraBalance = rows.value(row, 2).toDouble();
    b.membershipDebt = rows.value(row, 3).toDouble();
    b.accountBalance = rows.value(row, 4).toDouble() - rows.value(row, 5).toDouble();
    b.earnedBonus = rows.value(row, 6).toDouble();
}

} // namespace

QString MemberBalances::groupedSql(const QString& memberCondition) {
    // Members with account rows take their spa sums by a lookup on the member; members with spa
    // rows only follow. (A FULL JOIN of the two sets is matched row by row on SQLite.)
    const QString spa = spaSumsSql(memberCondition);
    return "SELECT A.UYEID, COALESCE(A.TOPLAMBORCU, 0) AS TOPLAMBORCU, COALESCE(A.EXTRABORCU, 0) AS "
           "EXTRABORCU, "
           "COALESCE(A.UYELIKBORCU, 0) AS UYELIKBORCU, "
           "COALESCE(A.TOPLAMBORCU, 0) + COALESCE(A.EXTRABORCU, 0) AS BAKIYE, "
           "COALESCE(A.GELIR, 0) - COALESCE(A.TAHSILAT, 0) AS HESAPBAKIYE, "
           "COALESCE(S.SPABAKIYE, 0) AS SPABAKIYE, COALESCE(A.BONUS, 0) AS BONUS FROM (" +
           accountSumsSql(memberCondition) + ") A LEFT JOIN (" + spa +
           ") S ON S.UYEID = A.UYEID UNION ALL SELECT S.UYEID, 0, 0, 0, 0, 0, S.SPABAKIYE, 0 FROM (" + spa +
           ") S WHERE NOT EXISTS (SELECT 1 FROM UYEISLEM U WHERE U.UYEID = S.UYEID)";
}

QVariantList MemberBalances::params(const QDate& today, const QVariantList& conditionParams) {
    return accountSumsParams(today) + conditionParams + conditionParams + conditionParams;
}

MemberBalances::MemberBalances(TMiravaDB& db) : m_db(db) {}

std::optional<MemberBalance> MemberBalances::read(int memberId, const QDate& today) {
    auto rows = readAll(QStringLiteral("UYEID = ?"), {memberId}, today);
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
    auto all = readAll(QStringLiteral("UYEID IS NOT NULL"), {}, today);
    if (all)
        all->removeIf([](const MemberBalance& b) { return !owes(b); });
    return all;
}

std::optional<QVector<MemberBalance>> MemberBalances::readAll(const QString& memberCondition,
                                                              const QVariantList& conditionParams,
                                                              const QDate& today) {
    // The two sums are read in member order and merged here: reading each table once, as a bare
    // grouped sum would.
    QueryResult account;
    QueryResult spa;
    if (!run(accountSumsSql(memberCondition) + " ORDER BY UYEID", accountSumsParams(today) + conditionParams,
             account) ||
        !run(spaSumsSql(memberCondition) + " ORDER BY UYEID", conditionParams, spa))
        return std::nullopt;
    QVector<MemberBalance> balances;
    balances.reserve(account.rowCount());
    int a = 0;
    int s = 0;
    while (a < account.rowCount() || s < spa.rowCount()) {
        const int accountMember = a < account.rowCount() ? account.value(a, 0).toInt() : INT_MAX;
        const int spaMember = s < spa.rowCount() ? spa.value(s, 0).toInt() : INT_MAX;
        MemberBalance b;
        b.memberId = qMin(accountMember, spaMember);
        if (accountMember == b.memberId)
            readAccountFigures(account, a++, b);
        if (spaMember == b.memberId)
            b.spaBalance = spa.value(s++, 1).toDouble();
        balances.append(b);
    }
    return balances;
}

bool MemberBalances::run(const QString& sql, const QVariantList& params, QueryResult& rows) {
    return reportingRun(m_db, sql, params, rows, m_lastError);
}

} // namespace mirava
