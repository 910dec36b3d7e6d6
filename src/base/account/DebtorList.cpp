/*
 * Builds the debtors report SQL through the dialect, so day difference, date truncation and today
 * come out in the engine's own syntax; nothing is run here.
 */
#include "account/DebtorList.h"

#include "data/SqlDialect.h"

namespace mirava {

QString DebtorList::sql(const SqlDialect& dialect) {
    return "SELECT U.UYEID, U.KARTNO, U.ADI, U.SOYADI, U.TCKIMLIKNO, UI.TARIH, UI.EVRAKNO, UI.TAHSILAT, " +
           dialect.daysBetween("UI.TARIH", dialect.today()) +
           " AS GECTIGUN FROM UYEISLEM UI JOIN UYEKART U ON U.UYEID = UI.UYEID "
           "WHERE COALESCE(UI.TAHSILAT, 0) > 0 AND UI.GERCEK <> 1 AND " +
           dialect.dateOnly("UI.TARIH") + " <= " + dialect.today() + " ORDER BY UI.TARIH";
}

} // namespace mirava
