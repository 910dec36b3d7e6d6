#pragma once

#include <QDate>
#include <QString>

namespace mirava {

class SqlDialect;

// When a contract runs: from the day of its start through the whole day of its actual end (the
// planned end until a freeze moves it), whatever time of day the stored dates carry. The views, the
// passivation, the expiry lists, the desk and the contract list all ask here, so no member is set
// passive or shown as ended on a day the desk still admits him.
class RunningContract {
public:
    // The actual end of the contract row `alias`: FIILI_BTARIH, else the planned end STARIH.
    static QString actualEnd(const QString& alias);
    // The contract row `alias` has not ended on `day`, an SQL expression of a day at midnight
    // (the dialect's today, or a bound date).
    static QString notEndedOn(const SqlDialect& dialect, const QString& alias, const QString& day);
    // The contract row `alias` has started by `day` and has not ended on it.
    static QString runsOn(const SqlDialect& dialect, const QString& alias, const QString& day);
    // The same rule for an actual end read into the program.
    static bool notEndedOn(const QDate& actualEnd, const QDate& day) { return actualEnd >= day; }
};

} // namespace mirava
