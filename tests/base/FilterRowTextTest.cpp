/*
 * Checks how text typed into a list's filter row becomes a single condition on a column, and how a
 * date cell is stepped by one day. Each table row gives a column kind and the typed text, then
 * whether a condition results and, if so, its operator, values and blank flag.
 */
#include "data/lists/FilterRowText.h"

#include <gtest/gtest.h>

using namespace mirava;

namespace {

TEST(FilterRowText, WhatIsTypedBecomesOneConditionOfTheColumn) {
    // "=" or "<>" alone gives a blank check with no values, while ">" alone gives no condition.
    // ".." splits a range into BETWEEN with two values. Floats take a comma as the decimal mark,
    // and dates are written day.month.year.
    const struct {
        ColumnKind kind;
        const char* typed;
        bool condition;
        const char* op;
        QVariantList values;
        bool blank;
    } cases[] = {
        {ColumnKind::Text, "ahm", true, "=", {"ahm"}, false},
        {ColumnKind::Text, "<>AHMET", true, "<>", {"AHMET"}, false},
        {ColumnKind::Text, "  ", false, "", {}, false},
        {ColumnKind::Text, "=", true, "=", {}, true},
        {ColumnKind::Text, "<>", true, "<>", {}, true},
        {ColumnKind::Text, ">", false, "", {}, false},
        {ColumnKind::Integer, ">=5", true, ">=", {qlonglong(5)}, false},
        {ColumnKind::Integer, "1..9", true, "BETWEEN", {qlonglong(1), qlonglong(9)}, false},
        {ColumnKind::Integer, "beş", false, "", {}, false},
        {ColumnKind::Float, "12,5", true, "=", {12.5}, false},
        {ColumnKind::DateTime, "16.12.2026", true, "=", {QDate(2026, 12, 16)}, false},
        {ColumnKind::DateTime,
         "01.12.2026..31.12.2026",
         true,
         "BETWEEN",
         {QDate(2026, 12, 1), QDate(2026, 12, 31)},
         false},
        {ColumnKind::DateTime, "yarın", false, "", {}, false},
        {ColumnKind::Boolean, "Evet", true, "=", {true}, false},
        {ColumnKind::Boolean, "0", true, "=", {false}, false},
        {ColumnKind::Boolean, "belki", false, "", {}, false},
    };
    for (const auto& c : cases) {
        // One loop runs every case, so the trace labels each failure with the typed text.
        SCOPED_TRACE(c.typed);
        const auto item = FilterRowText::parse("KOLON", c.kind, QString::fromUtf8(c.typed));
        ASSERT_EQ(item.has_value(), c.condition);
        if (!item)
            continue;
        EXPECT_EQ(item->op, QString::fromLatin1(c.op));
        EXPECT_EQ(item->values, c.values);
        EXPECT_EQ(item->blank, c.blank);
    }
}

TEST(FilterRowText, UpAndDownStepADateCellByOneDay) {
    const QDate today(2026, 12, 31);
    // An empty cell steps from the given today, so 31.12.2026 plus one day gives 01.01.2027.
    // Stepping back from 01.03.2024 lands on 29 February because 2024 is a leap year.
    EXPECT_EQ(FilterRowText::stepDate("", 1, today), "01.01.2027") << "an empty cell starts from today";
    EXPECT_EQ(FilterRowText::stepDate("", -1, today), "30.12.2026");
    EXPECT_EQ(FilterRowText::stepDate("01.03.2024", -1, today), "29.02.2024");
}

} // namespace
