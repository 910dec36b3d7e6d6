/*
 * Builds the SQL for the expiry reports. Both lists share one query over UYEKART joined to
 * KRUYEUYELIK and differ only in the condition placed after the GUN expression.
 */
#include "members/ExpiryLists.h"

#include "data/SqlDialect.h"
#include "members/RunningContract.h"

namespace mirava {

QString ExpiryLists::aboutToEndSql(const SqlDialect& dialect) {
    // GUN 0 through 30 with both ends included, so a contract ending exactly 30 days from today is
    // still listed.
    return contractsSql(dialect, " BETWEEN 0 AND 30");
}

QString ExpiryLists::endedSql(const SqlDialect& dialect) {
    return contractsSql(dialect, " < 0");
}

QString ExpiryLists::contractsSql(const SqlDialect& dialect, const QString& daysCondition) {
    // Whole days, so a contract whose actual end is today (GUN 0) is about to end, not ended.
    const QString end = RunningContract::actualEnd(QStringLiteral("K"));
    const QString days = dialect.daysBetween(dialect.today(), end);
    return "SELECT U.UYEID, U.ADI, U.SOYADI, U.TCKIMLIKNO, K.SOZLESMENO, K.SOZLESMETARIHI, K.BTARIH AS "
           "BASLAMA, " +
           end + " AS BITIS, " + days +
           " AS GUN FROM UYEKART U JOIN KRUYEUYELIK K ON (K.UYEID = U.UYEID OR K.DOUBLE_UYEID = U.UYEID) "
           "WHERE U.SPAUYE = 0 AND " +
           days + daysCondition + " ORDER BY BITIS, U.ADI, U.SOYADI";
}

} // namespace mirava
