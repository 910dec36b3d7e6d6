#include "data/SqlLiterals.h"

#include "data/DataEnvironment.h"
#include "data/SqliteDialect.h"
#include "data/TMiravaDB.h"

namespace mirava {

namespace {
const SqlDialect& dialect() {
    static const SqliteDialect embedded;
    DataEnvironment* dm = DataEnvironment::current();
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
    return SqlDialect::numberLiteral(value);
}

} // namespace mirava
