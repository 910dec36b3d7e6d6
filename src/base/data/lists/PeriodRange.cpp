/*
 * Turns a period name or code into a pair of dates and keeps the last date from preceding the
 * first. It also writes the SQL condition for a date column, with the last day taken whole.
 */
#include "data/lists/PeriodRange.h"

#include "foundation/DateRoutines.h"

namespace mirava {

std::optional<PeriodRange::Range> PeriodRange::forName(const QString& name, QDate today) {
    if (name == u"Bugün")
        return Range(today, today);
    if (name == u"Bu Hafta") {
        // dayOfWeek runs from 1 for Monday to 7 for Sunday; on a Wednesday (3) this steps back 2
        // days.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return Range(monday, monday.addDays(6));
    }
    if (name == u"Bu Ay")
        return Range(FirstDayOfMonth(today), LastDayOfMonth(today));
    if (name == u"Geçen Ay") {
        // The day before this month's first is last month's last day.
        const QDate lastMonth = FirstDayOfMonth(today).addDays(-1);
        return Range(FirstDayOfMonth(lastMonth), lastMonth);
    }
    if (name == u"Bu Yıl")
        return Range(FirstDayOfYear(today), LastDayOfYear(today));
    return std::nullopt;
}

std::optional<PeriodRange::Range> PeriodRange::forCode(int code, QDate today) {
    switch (code) {
    case 1:
        return Range(today, today);
    case 2:
        return Range(FirstDayOfMonth(today), LastDayOfMonth(today));
    case 3:
        return Range(FirstDayOfYear(today), LastDayOfYear(today));
    case 4:
        return Range(today, LastDayOfMonth(today));
    default:
        return std::nullopt;
    }
}

QDate PeriodRange::lastFollowsFirst(QDate first, QDate last) {
    // Returns last unless both dates are valid and first is later; in that case both ends become
    // the first date.
    return first.isValid() && last.isValid() && first > last ? first : last;
}

QString PeriodRange::condition(const QString& column, QDate first, QDate last, const SqlDialect& dialect) {
    // Date-times carry a time on both engines: a row at 14:00 on the last day belongs to the period,
    // one at midnight after it does not.
    const QString name = dialect.quoteIdentifier(column);
    // Half-open: below the day after last, so the whole last day is in whatever its time.
    return "(" + name + " >= " + dialect.dateLiteral(first) + " AND " + name + " < " +
           dialect.dateLiteral(last.addDays(1)) + ")";
}

} // namespace mirava
