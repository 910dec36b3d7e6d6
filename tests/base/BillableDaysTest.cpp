/*
 * Checks BillableDays::between for the month of April 2026 against one contract at a time, each
 * with a start, a planned end and a list of freezes. The loop takes the actual end as the planned
 * end pushed out by the frozen days. It expects the count of April days that fall inside the
 * actual period and outside every freeze.
 */
#include "members/BillableDays.h"

#include <gtest/gtest.h>

using namespace mirava;

namespace {

TEST(BillableDaysTest, AMonthBillsTheDaysOfTheActualPeriodThatNoFreezeCovers) {
    using Freezes = QVector<ContractPeriod::Freeze>;
    // April 2026 has 30 days.
    const QDate first(2026, 4, 1), last(2026, 4, 30);
    // One contract per row, with the days the April window should bill for it.
    struct Case {
        const char* what;
        QDate start, plannedEnd;
        Freezes freezes;
        int days;
    };
    // Bounds count on both sides: "starts on the 10th" bills April 10 to 30, which is 21 days.
    // "Freeze inside the month" freezes April 11 to 20, so 30 - 10 = 20 are billed. Two freezes of
    // 2 and 10 days leave 18. The overlapping freezes cover April 1 to 15 once, so 15 days are
    // billed and not 30 - 10 - 11 = 9.
    const Case cases[] = {
        {"whole month", QDate(2026, 1, 1), QDate(2026, 12, 31), {}, 30},
        {"starts on the 10th", QDate(2026, 4, 10), QDate(2027, 4, 9), {}, 21},
        {"ends on the 20th", QDate(2025, 4, 21), QDate(2026, 4, 20), {}, 20},
        {"frozen through the month", QDate(2026, 1, 1), QDate(2026, 12, 31),
         Freezes{{QDate(2026, 3, 20), QDate(2026, 5, 5)}}, 0},
        {"frozen from the first on", QDate(2026, 1, 1), QDate(2026, 12, 31),
         Freezes{{first, QDate(2026, 5, 5)}}, 0},
        {"frozen up to the last day", QDate(2026, 1, 1), QDate(2026, 12, 31),
         Freezes{{QDate(2026, 3, 20), last}}, 0},
        {"freeze ends on the 10th", QDate(2026, 1, 1), QDate(2026, 12, 31),
         Freezes{{QDate(2026, 3, 20), QDate(2026, 4, 10)}}, 20},
        {"freeze starts on the 21st", QDate(2026, 1, 1), QDate(2026, 12, 31),
         Freezes{{QDate(2026, 4, 21), QDate(2026, 5, 10)}}, 20},
        {"freeze inside the month", QDate(2026, 1, 1), QDate(2026, 12, 31),
         Freezes{{QDate(2026, 4, 11), QDate(2026, 4, 20)}}, 20},
        {"ends in the month right after a freeze", QDate(2025, 4, 11), QDate(2026, 4, 10),
         Freezes{{QDate(2026, 3, 25), QDate(2026, 4, 3)}}, 17},
        {"starts in the month with a freeze later in it", QDate(2026, 4, 10), QDate(2027, 4, 9),
         Freezes{{QDate(2026, 4, 21), QDate(2026, 5, 10)}}, 11},
        {"two freezes leave the middle of the month", QDate(2026, 1, 1), QDate(2026, 12, 31),
         Freezes{{QDate(2026, 4, 25), QDate(2026, 5, 5)}, {QDate(2026, 3, 25), QDate(2026, 4, 5)}}, 19},
        {"two freezes inside the month", QDate(2026, 1, 1), QDate(2026, 12, 31),
         Freezes{{QDate(2026, 4, 3), QDate(2026, 4, 4)}, {QDate(2026, 4, 20), QDate(2026, 4, 29)}}, 18},
        {"frozen through the month it would have ended in", QDate(2025, 5, 1), QDate(2026, 4, 30),
         Freezes{{QDate(2026, 3, 20), QDate(2026, 5, 5)}}, 0},
        {"frozen through the month it starts in", QDate(2026, 4, 10), QDate(2027, 4, 9),
         Freezes{{QDate(2026, 4, 10), QDate(2026, 5, 5)}}, 0},
        {"overlapping freezes of old data freeze a day once", QDate(2026, 1, 1), QDate(2026, 12, 31),
         Freezes{{QDate(2026, 4, 1), QDate(2026, 4, 10)}, {QDate(2026, 4, 5), QDate(2026, 4, 15)}}, 15},
        // The freeze moves the end 15 days though the member was gone anyway: 355 days are billed
        // up to March, and the contract was sold for 365.
        {"a freeze after the planned end bills no more than the days sold", QDate(2025, 4, 11),
         QDate(2026, 4, 10), Freezes{{QDate(2026, 4, 21), QDate(2026, 5, 5)}}, 10},
        {"without a planned end", QDate(2026, 1, 1), QDate(), {}, 0},
    };
    for (const Case& c : cases) {
        // frozenDays over the same list gives the shift. With no planned end, addDays on a null
        // QDate stays null, and that case expects no billable days.
        const QDate actualEnd = c.plannedEnd.addDays(ContractPeriod::frozenDays(c.freezes));
        EXPECT_EQ(BillableDays(c.start, c.plannedEnd, actualEnd, c.freezes).between(first, last), c.days)
            << c.what;
    }
}

} // namespace
