/*
 * Pure date arithmetic for contract periods, with both ends of a range counted.
 */
#include "members/ContractPeriod.h"

namespace mirava {

std::optional<QDate> ContractPeriod::plannedEnd(const QDate& start, int duration, int unit) {
    if (!start.isValid())
        return std::nullopt;
    if (unit == kDaily)
        return start.addDays(duration - 1);
    // A start of 15 Jan and 1 month give 15 Feb less a day, 14 Feb.
    return start.addMonths(duration).addDays(-1);
}

int ContractPeriod::freezeDays(const QDate& first, const QDate& last) {
    // A missing end gives 0.
    return first.isValid() && last.isValid() ? static_cast<int>(first.daysTo(last)) + 1 : 0;
}

int ContractPeriod::frozenDays(const QVector<Freeze>& freezes) {
    int days = 0;
    for (const Freeze& f : freezes)
        days += freezeDays(f.first, f.last);
    return days;
}

QDate ContractPeriod::actualEnd(const QDate& plannedEnd, int unit, int frozenDays) {
    return unit == kDaily ? plannedEnd : plannedEnd.addDays(frozenDays);
}

} // namespace mirava
