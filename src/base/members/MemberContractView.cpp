#include "members/MemberContractView.h"

#include "data/DbObjectInstaller.h"

namespace mirava {

namespace {

// A contract runs through the whole day of its actual end (a freeze moves it: FIILI_BTARIH), so it
// is compared with today rather than with the clock. Numbering the running contracts per person
// once keeps the view linear in the number of contracts, where a look-up per member card would not be.
QString body(const SqlDialect& d) {
    const QString running =
        " FROM KRUYEUYELIK WHERE AKTIF = 1 AND COALESCE(FIILI_BTARIH, STARIH) >= " + d.today();
    return "SELECT U.UYEID, R.UUYELIKID, R.BTARIH AS UYEBASLAMA, R.BITIS AS UYEBITIS FROM UYEKART U "
           "LEFT JOIN (SELECT P.UYEID, P.UUYELIKID, P.BTARIH, P.BITIS, ROW_NUMBER() OVER "
           "(PARTITION BY P.UYEID ORDER BY P.BITIS, P.UUYELIKID) AS SIRA FROM ("
           "SELECT UYEID, UUYELIKID, BTARIH, COALESCE(FIILI_BTARIH, STARIH) AS BITIS" +
           running +
           " AND UYEID IS NOT NULL UNION ALL "
           "SELECT DOUBLE_UYEID, UUYELIKID, BTARIH, COALESCE(FIILI_BTARIH, STARIH)" +
           running + " AND DOUBLE_UYEID IS NOT NULL) P) R ON R.UYEID = U.UYEID AND R.SIRA = 1";
}

} // namespace

void MemberContractView::install(DbObjectInstaller& installer) {
    installer.createView("1", "VWUYEUYELIK", body(installer.dialect()));
}

} // namespace mirava
