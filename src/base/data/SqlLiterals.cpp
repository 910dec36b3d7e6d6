/*
 * Builds a date literal by handing the date to the given dialect, so the text matches that
 * engine's date form.
 */
#include "data/SqlLiterals.h"

#include "data/SqlDialect.h"

namespace mirava {

QString SqlDate(const SqlDialect& dialect, const QDate& date) {
    return dialect.dateLiteral(date);
}

} // namespace mirava
