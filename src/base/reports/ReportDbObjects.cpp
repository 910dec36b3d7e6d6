#include "reports/ReportDbObjects.h"

#include "data/DbObjectInstaller.h"
#include "data/SqlDialect.h"

namespace mirava {

namespace {

// One row per running contract: a double membership counts two members, described by its first.
QString contractRows(const SqlDialect& d) {
    const QString end = QStringLiteral("COALESCE(K.FIILI_BTARIH, K.STARIH)");
    const QString age = "CASE WHEN U.DTARIHI IS NULL THEN NULL ELSE " + d.yearOf(d.today()) + " - " +
                        d.yearOf("U.DTARIHI") + " END";
    const QString isDouble =
        QStringLiteral("CASE WHEN K.DOUBLE_UYEID IS NOT NULL AND K.DOUBLE_UYEID <> 0 THEN 1 ELSE 0 END");
    return "SELECT K.UUYELIKID, K.UTIPID, T.UYELIKTIPI, K.UYEID, U.ADI, U.SOYADI, " + isDouble +
           " + 1 AS SAYI, " + isDouble + " AS DOUBLE_SAYI, 1 - " + isDouble +
           " AS TEK_SAYI, T.SURESI, CASE WHEN T.SURETURU = 1 THEN 'Günlük' ELSE 'Aylık' END AS SURETURU, " +
           age + " AS YAS, U.CINSIYETI, U.UYRUKKODU, U.DYERI, CASE WHEN " + age +
           " < 18 THEN 1 ELSE 0 END AS GENC_SAYI, CASE WHEN " + age +
           " >= 18 THEN 1 ELSE 0 END AS YETISKIN_SAYI "
           "FROM KRUYEUYELIK K JOIN UYELIKTIP T ON T.UTIPID = K.UTIPID JOIN UYEKART U ON U.UYEID = K.UYEID "
           "WHERE K.AKTIF = 1 AND " +
           end + " >= " + d.today() +
           // A daily type counts until it is used up, even before its first day.
           " AND (T.SURETURU = 1 OR K.BTARIH <= " + d.now() + ")";
}

} // namespace

void ReportDbObjects::install(DbObjectInstaller& installer) {
    installer.createView("1", "VW_SPA_UYE_ISTATISTIK", contractRows(installer.dialect()));
}

} // namespace mirava
