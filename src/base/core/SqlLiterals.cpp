/*
 * Formats dates, times and numbers as SQL literals in the dialect of the current data module's
 * database.
 */
#include "core/SqlLiterals.h"

#include "core/TFSDM.h"
#include "data/SqliteDialect.h"

namespace mirava {

namespace {
const SqlDialect& dialect() {
    static const SqliteDialect embedded;
    TFSDM* dm = TFSDM::current();
    // With no current data module the embedded SQLite dialect is used.
    return dm ? dm->DB().dialect() : static_cast<const SqlDialect&>(embedded);
}
} // namespace

QString SqlDate(const QDate& date) {
    return dialect().dateLiteral(date);
}

QString SqlDateTime(const QDateTime& dateTime) {
    return dialect().dateTimeLiteral(dateTime);
}

QString SqlTime(const QString& format, const QTime& time) {
    return dialect().timeLiteral(time, format);
}

QString SqlNumber(double value) {
    // Numbers are written the same way in every dialect.
    return SqlDialect::numberLiteral(value);
}

} // namespace mirava
