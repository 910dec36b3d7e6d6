/*
 * Checks ContractPeriod's pure date arithmetic: the planned end from a start, a duration and a
 * unit; the total of frozen days; and the actual end, which freezes push back only for monthly
 * contracts. Every expected value is a fixed date, so no database is involved.
 */
#include "members/ContractPeriod.h"

#include <gtest/gtest.h>

using namespace mirava;

TEST(ContractPeriodTest, EndsFollowTheTypesUnitAndFreezesMoveMonthlyContracts) {
    struct Case {
        QDate start;
        int duration;
        int unit;
        QDate end;
    };
    // Monthly ends fit the start plus the duration in months, less one day, with the month end
    // clipped. For example, 31 January 2026 plus 1 month gives 28 February, so the end is 27
    // February. In 2024, a leap year, it gives 29 February and then 28 February. Daily ends are
    // the start plus the duration less one day: 1 April plus 30 days gives 30 April, and 1 day
    // ends on the start itself. The unknown unit 99 behaves as monthly: 10 May plus 3 months less
    // a day is 9 August.
    const Case cases[] = {
        {QDate(2024, 1, 15), 12, ContractPeriod::kMonthly, QDate(2025, 1, 14)},
        {QDate(2026, 4, 1), 30, ContractPeriod::kDaily, QDate(2026, 4, 30)},
        {QDate(2026, 1, 31), 1, ContractPeriod::kMonthly, QDate(2026, 2, 27)},
        {QDate(2024, 1, 31), 1, ContractPeriod::kMonthly, QDate(2024, 2, 28)},
        {QDate(2026, 3, 31), 1, ContractPeriod::kMonthly, QDate(2026, 4, 29)},
        {QDate(2026, 12, 1), 1, ContractPeriod::kDaily, QDate(2026, 12, 1)},
        {QDate(2026, 5, 10), 3, 99, QDate(2026, 8, 9)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContractPeriod::plannedEnd(c.start, c.duration, c.unit), c.end)
            << c.start.toString().toStdString();
    // Without a valid start there is no end at all, rather than an invalid date.
    EXPECT_EQ(ContractPeriod::plannedEnd(QDate(), 12, ContractPeriod::kMonthly), std::nullopt);
    // Unit 0 also behaves as monthly: 1 January plus 12 months less a day is 31 December.
    EXPECT_EQ(ContractPeriod::plannedEnd(QDate(2026, 1, 1), 12, 0), QDate(2026, 12, 31));

    // Both ends count, so 1–10 March is 10 days and 1–5 June is 5, for 15 in all.
    const int frozen = ContractPeriod::frozenDays(
        {{QDate(2024, 3, 1), QDate(2024, 3, 10)}, {QDate(2024, 6, 1), QDate(2024, 6, 5)}});
    EXPECT_EQ(frozen, 15);
    // A monthly contract ending 14 January 2025 moves 15 days, to 29 January.
    EXPECT_EQ(ContractPeriod::actualEnd(QDate(2025, 1, 14), ContractPeriod::kMonthly, frozen),
              QDate(2025, 1, 29));
    // A daily contract keeps its planned end whatever was frozen.
    EXPECT_EQ(ContractPeriod::actualEnd(QDate(2026, 4, 30), ContractPeriod::kDaily, frozen),
              QDate(2026, 4, 30));
    EXPECT_EQ(ContractPeriod::freezeDays(QDate(2026, 3, 1), QDate(2026, 3, 10)), 10);
}
