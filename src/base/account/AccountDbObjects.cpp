/*
 * Installs the view VW_KRUYEGIRISCIKIS: one row per member visit, with the member's name,
 * membership type, entry and exit times, and that day's sales and collections.
 */
#include "account/AccountDbObjects.h"

#include "data/DbObjectInstaller.h"
#include "data/SqlDialect.h"

namespace mirava {

void AccountDbObjects::install(DbObjectInstaller& installer) {
    const SqlDialect& d = installer.dialect();
    // The day's account rows of the visiting member: the extras sold and everything paid that day.
    const QString sameDay = "I.UYEID = G.UYEID AND " + d.dateOnly("I.TARIH") + " = " + d.dateOnly("G.TARIH");
    // SATIS sums only the rows with ISLEMTIPI 0, while TAHSILAT sums all of the day's rows; either
    // is NULL on a day with no rows. COALESCE keeps a missing name part from making ADISOYADI
    // NULL.
    installer.createView("1", "VW_KRUYEGIRISCIKIS",
                         "SELECT G.TARIH, COALESCE(U.ADI, '') || ' ' || COALESCE(U.SOYADI, '') AS ADISOYADI, "
                         "(SELECT T.UYELIKTIPI FROM KRUYEUYELIK K JOIN UYELIKTIP T ON T.UTIPID = K.UTIPID "
                         "WHERE K.UUYELIKID = G.UUYELIKID) AS UYELIKTIPI, G.SAAT, G.CIKISSAAT, G.UYEID, "
                         "(SELECT SUM(I.GELIR) FROM UYEISLEM I WHERE " +
                             sameDay +
                             " AND I.ISLEMTIPI = 0) AS SATIS, "
                             "(SELECT SUM(I.TAHSILAT) FROM UYEISLEM I WHERE " +
                             sameDay +
                             ") AS TAHSILAT "
                             "FROM UYEGELIS G JOIN UYEKART U ON U.UYEID = G.UYEID "
                             "ORDER BY G.TARIH, ADISOYADI, G.UYEID");
}

} // namespace mirava
