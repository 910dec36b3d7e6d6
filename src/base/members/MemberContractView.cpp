#include "members/MemberContractView.h"

#include "data/DbObjectInstaller.h"
#include "data/SqlDialect.h"
#include "members/RunningContract.h"

namespace mirava {

namespace {

// Numbering the running contracts per person once keeps the view linear in the number of
// contracts, where a look-up per member card would not be.
QString body(const SqlDialect& d) {
    const QString end = RunningContract::actualEnd(QStringLiteral("K"));
    const QString running = " FROM KRUYEUYELIK K WHERE K.AKTIF = 1 AND " +
                            RunningContract::notEndedOn(d, QStringLiteral("K"), d.today());
    return "SELECT U.UYEID, R.UUYELIKID, R.BTARIH AS UYEBASLAMA, R.BITIS AS UYEBITIS FROM UYEKART U "
           "LEFT JOIN (SELECT P.UYEID, P.UUYELIKID, P.BTARIH, P.BITIS, ROW_NUMBER() OVER "
           "(PARTITION BY P.UYEID ORDER BY P.BITIS, P.UUYELIKID) AS SIRA FROM ("
           "SELECT K.UYEID, K.UUYELIKID, K.BTARIH, " +
           end + " AS BITIS" + running +
           " AND K.UYEID IS NOT NULL UNION ALL "
           "SELECT K.DOUBLE_UYEID, K.UUYELIKID, K.BTARIH, " +
           end + running + " AND K.DOUBLE_UYEID IS NOT NULL) P) R ON R.UYEID = U.UYEID AND R.SIRA = 1";
}

} // namespace

void MemberContractView::install(DbObjectInstaller& installer) {
    installer.createView("2", "VWUYEUYELIK", body(installer.dialect()));
}

} // namespace mirava
