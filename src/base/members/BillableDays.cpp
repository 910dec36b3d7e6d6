/*
 * Counts the days a contract is billed for, using Julian day numbers. The constructor fixes the
 * period, the sold days and the merged freeze runs. unfrozen() clips a range to the period and
 * subtracts each run's overlap with it. before() caps that count at the sold days, and between()
 * is the difference of two before() calls.
 */
#include "members/BillableDays.h"

#include <algorithm>

namespace mirava {

BillableDays::BillableDays(const QDate& start, const QDate& plannedEnd, const QDate& actualEnd,
                           const QVector<ContractPeriod::Freeze>& freezes) {
    // With no valid period, m_start 0, m_end -1 and m_sold 0 stay as they are, so before() and
    // between() give 0 for every day.
    if (!start.isValid() || !plannedEnd.isValid() || plannedEnd < start)
        return;
    m_start = start.toJulianDay();
    // An actual end earlier than the planned end never shortens the period.
    m_end = std::max(actualEnd.isValid() ? actualEnd : plannedEnd, plannedEnd).toJulianDay();
    // Both ends are counted: a start of 1 Jan and a planned end of 31 Jan give 30 + 1 = 31.
    m_sold = static_cast<int>(start.daysTo(plannedEnd)) + 1;
    QVector<QPair<qint64, qint64>> runs;
    for (const ContractPeriod::Freeze& f : freezes) {
        if (f.first.isValid() && f.last.isValid() && f.first <= f.last)
            runs.append({f.first.toJulianDay(), f.last.toJulianDay()});
    }
    std::sort(runs.begin(), runs.end());
    // Overlapping freezes of older data freeze a day once.
    for (const auto& run : runs) {
        // The +1 also merges runs that only touch: [1,5] and [6,9] become [1,9].
        if (!m_frozen.isEmpty() && run.first <= m_frozen.last().second + 1)
            m_frozen.last().second = std::max(m_frozen.last().second, run.second);
        else
            m_frozen.append(run);
    }
}

qint64 BillableDays::unfrozen(qint64 first, qint64 last) const {
    first = std::max(first, m_start);
    last = std::min(last, m_end);
    if (first > last)
        return 0;
    qint64 days = last - first + 1;
    for (const auto& run : m_frozen)
        days -= std::max<qint64>(std::min(last, run.second) - std::max(first, run.first) + 1, 0);
    return days;
}

int BillableDays::before(const QDate& day) const {
    if (m_sold == 0 || !day.isValid())
        return 0;
    return static_cast<int>(std::min<qint64>(unfrozen(m_start, day.toJulianDay() - 1), m_sold));
}

int BillableDays::between(const QDate& first, const QDate& last) const {
    // last + 1 makes `last` itself count: first == last gives 1 for a billable day and 0 for a
    // frozen one.
    return first <= last ? before(last.addDays(1)) - before(first) : 0;
}

} // namespace mirava
