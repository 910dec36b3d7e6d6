#include "members/ExpiryLists.h"

#include "data/SqlDialect.h"

namespace mirava {

namespace {
// A contract not yet frozen or recomputed has no actual end: its planned end stands in.
const QString kExpiryContractEnd = QStringLiteral("COALESCE(K.FIILI_BTARIH, K.STARIH)");
} // namespace

QString ExpiryLists::aboutToEndSql(const SqlDialect& dialect) {
    return contractsSql(dialect, " BETWEEN 0 AND 30");
}

QString ExpiryLists::endedSql(const SqlDialect& dialect) {
    return contractsSql(dialect, " < 0");
}

QString ExpiryLists::contractsSql(const SqlDialect& dialect, const QString& daysCondition) {
    const QString days = dialect.daysBetween(dialect.today(), kExpiryContractEnd);
    return "SELECT U.UYEID, U.ADI, U.SOYADI, U.TCKIMLIKNO, K.SOZLESMENO, K.SOZLESMETARIHI, K.BTARIH AS "
           "BASLAMA, " +
           kExpiryContractEnd + " AS BITIS, " + days +
           " AS GUN FROM UYEKART U JOIN KRUYEUYELIK K ON (K.UYEID = U.UYEID OR K.DOUBLE_UYEID = U.UYEID) "
           "WHERE U.SPAUYE = 0 AND " +
           days + daysCondition + " ORDER BY BITIS, U.ADI, U.SOYADI";
}

} // namespace mirava
