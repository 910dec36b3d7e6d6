/*
 * Table-driven checks of the month and year boundary helpers in DateRoutines. They cover the last
 * day of a month across month lengths and leap-year rules, the first day of a month and of a year,
 * the last day of a year, and invalid results for an invalid input date.
 */
#include "foundation/DateRoutines.h"

#include <gtest/gtest.h>

namespace mirava {
namespace {

TEST(DateRoutinesTest, LastDayOfMonthFollowsMonthLengthsAndLeapYears) {
    struct Case {
        QDate date;
        QDate lastDay;
    };
    // The century years decide the leap rule. 1900 and 2100 are not leap years and give 28
    // February, while 2000 is divisible by 400 and gives 29. A date already on the last day maps
    // to itself.
    const Case cases[] = {
        {QDate(2024, 1, 15), QDate(2024, 1, 31)},   {QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {QDate(2024, 2, 29), QDate(2024, 2, 29)},   {QDate(1900, 2, 10), QDate(1900, 2, 28)},
        {QDate(2000, 2, 10), QDate(2000, 2, 29)},   {QDate(2100, 2, 1), QDate(2100, 2, 28)},
        {QDate(2023, 4, 30), QDate(2023, 4, 30)},   {QDate(2023, 6, 1), QDate(2023, 6, 30)},
        {QDate(2023, 9, 9), QDate(2023, 9, 30)},    {QDate(2023, 11, 11), QDate(2023, 11, 30)},
        {QDate(2023, 12, 31), QDate(2023, 12, 31)}, {QDate(2024, 3, 1), QDate(2024, 3, 31)},
        {QDate(2023, 7, 4), QDate(2023, 7, 31)},    {QDate(2023, 8, 4), QDate(2023, 8, 31)},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE labels any failure with the ISO form of the input date, such as 2023-02-01,
        // so the failing row can be found in the table.
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(LastDayOfMonth(c.date), c.lastDay);
    }
}

TEST(DateRoutinesTest, FirstDaysAndYearEndOfTheDatesPeriod) {
    struct Case {
        QDate date;
        QDate firstOfMonth;
        QDate firstOfYear;
        QDate lastOfYear;
    };
    const Case cases[] = {
        {QDate(2024, 2, 29), QDate(2024, 2, 1), QDate(2024, 1, 1), QDate(2024, 12, 31)},
        {QDate(1900, 12, 31), QDate(1900, 12, 1), QDate(1900, 1, 1), QDate(1900, 12, 31)},
        {QDate(2023, 1, 1), QDate(2023, 1, 1), QDate(2023, 1, 1), QDate(2023, 12, 31)},
        {QDate(2023, 7, 16), QDate(2023, 7, 1), QDate(2023, 1, 1), QDate(2023, 12, 31)},
    };
    // A single date is checked against all three helpers, so one row covers a leap day, a year end
    // and a first of January at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(FirstDayOfMonth(c.date), c.firstOfMonth);
        EXPECT_EQ(FirstDayOfYear(c.date), c.firstOfYear);
        EXPECT_EQ(LastDayOfYear(c.date), c.lastOfYear);
    }
}

// A default-constructed QDate is invalid, and each helper must pass that on as an invalid result
// instead of computing a real date.
TEST(DateRoutinesTest, InvalidDateGivesInvalidBounds) {
    EXPECT_FALSE(FirstDayOfMonth(QDate()).isValid());
    EXPECT_FALSE(LastDayOfMonth(QDate()).isValid());
    EXPECT_FALSE(FirstDayOfYear(QDate()).isValid());
    EXPECT_FALSE(LastDayOfYear(QDate()).isValid());
}

} // namespace
} // namespace mirava
