/*
 * Computes the first and last day of a date's month or year; the month's end comes from a table of
 * month lengths, with February lengthened in leap years.
 */
#include "foundation/DateRoutines.h"

#include <array>

namespace mirava {

namespace {

constexpr std::array<int, 12> monthLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

} // namespace

QDate FirstDayOfMonth(QDate date) {
    return QDate(date.year(), date.month(), 1);
}

QDate LastDayOfMonth(QDate date) {
    if (!date.isValid())
        return {};
    // Example: 2024-02-10 gives 28 + 1 = 29, so 2024-02-29; 2023-02-10 gives 2023-02-28.
    const bool leapFebruary = date.month() == 2 && QDate::isLeapYear(date.year());
    return QDate(date.year(), date.month(), monthLengths.at(date.month() - 1) + (leapFebruary ? 1 : 0));
}

QDate FirstDayOfYear(QDate date) {
    return QDate(date.year(), 1, 1);
}

QDate LastDayOfYear(QDate date) {
    return QDate(date.year(), 12, 31);
}

} // namespace mirava
