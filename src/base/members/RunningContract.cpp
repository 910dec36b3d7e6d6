/*
 * Builds SQL condition fragments for one contract row, with every date cut to its date part
 * through the dialect; runsOn joins a start check with notEndedOn.
 */
#include "members/RunningContract.h"

#include "data/SqlDialect.h"

namespace mirava {

QString RunningContract::actualEnd(const QString& alias) {
    return "COALESCE(" + alias + ".FIILI_BTARIH, " + alias + ".STARIH)";
}

QString RunningContract::notEndedOn(const SqlDialect& dialect, const QString& alias, const QString& day) {
    return dialect.dateOnly(actualEnd(alias)) + " >= " + day;
}

QString RunningContract::runsOn(const SqlDialect& dialect, const QString& alias, const QString& day) {
    return dialect.dateOnly(alias + ".BTARIH") + " <= " + day + " AND " + notEndedOn(dialect, alias, day);
}

} // namespace mirava
