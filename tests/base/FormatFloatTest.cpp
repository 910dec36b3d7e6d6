/*
 * Checks that FormatFloat renders numbers through a pattern of digit placeholders, with a dot for
 * grouping and a comma for decimals. ExpectFormats runs each pattern and value pair and labels
 * failures with both. The cases cover placeholders, rounding, literal and quoted text, and sign
 * sections separated by semicolons.
 */
#include "foundation/FormatFloat.h"

#include <gtest/gtest.h>

namespace mirava {
namespace {

struct FormatCase {
    QString pattern;
    double value;
    QString text;
};

// EXPECT_EQ does not stop the loop, so every case in the table is checked even after one fails.
void ExpectFormats(std::initializer_list<FormatCase> cases) {
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.pattern.toStdString() + " with " + std::to_string(c.value));
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text);
    }
}

TEST(FormatFloatTest, PlacesDigitsWithTurkishSeparators) {
    // "0" forces a digit and "#" shows one only when needed. "#" with 0 gives an empty string, and
    // "######.##" turns 12.004 into "12". A value wider than the pattern, such as 12345 in "00",
    // keeps all its digits.
    ExpectFormats({
        {QStringLiteral("#,##0.00"), 1234.5, QStringLiteral("1.234,50")},
        {QStringLiteral("#,##0"), 1234567890, QStringLiteral("1.234.567.890")},
        {QStringLiteral("#,##0"), 0, QStringLiteral("0")},
        {QStringLiteral("#,##0.00"), 1e15, QStringLiteral("1.000.000.000.000.000,00")},
        {QStringLiteral("###,###.00"), 0.5, QStringLiteral(",50")},
        {QStringLiteral("######.##"), 12.5, QStringLiteral("12,5")},
        {QStringLiteral("######.##"), 12, QStringLiteral("12")},
        {QStringLiteral("######.##"), 12.004, QStringLiteral("12")},
        {QStringLiteral("0.0#"), 1, QStringLiteral("1,0")},
        {QStringLiteral("0.0#"), 1.25, QStringLiteral("1,25")},
        {QStringLiteral("#"), 0, QString()},
        {QStringLiteral("0000"), 42, QStringLiteral("0042")},
        {QStringLiteral("#0#"), 5, QStringLiteral("05")},
        {QStringLiteral("00"), 12345, QStringLiteral("12345")},
        {QStringLiteral("00-00"), 1234, QStringLiteral("12-34")},
        {QStringLiteral(".00"), 12.5, QStringLiteral("12,50")},
        {QStringLiteral("0.0.0"), 1.25, QStringLiteral("1,25")},
    });
}

// 1.005 is held as a double just below the half, yet it is expected as "1,01". The exact half
// 0.125 goes to "0,13", and 999.5 carries into a new group as "1.000".
TEST(FormatFloatTest, RoundsHalfAwayFromZeroOnTheDecimalPlaceholders) {
    ExpectFormats({
        {QStringLiteral("0.000"), -1.2345, QStringLiteral("-1,235")},
        {QStringLiteral("0.000"), 1.0005, QStringLiteral("1,001")},
        {QStringLiteral("0.00"), 1.005, QStringLiteral("1,01")},
        {QStringLiteral("0.00"), 0.125, QStringLiteral("0,13")},
        {QStringLiteral("0.00"), -0.125, QStringLiteral("-0,13")},
        {QStringLiteral("0"), 2.5, QStringLiteral("3")},
        {QStringLiteral("0"), -2.5, QStringLiteral("-3")},
        {QStringLiteral("#,##0"), 999.5, QStringLiteral("1.000")},
        {QStringLiteral("0.00"), 9.996, QStringLiteral("10,00")},
    });
}

// Quoted text is copied verbatim, so the quoted "#;0." is read neither as placeholders nor as a
// section break. An unclosed quote runs to the end of the pattern.
TEST(FormatFloatTest, KeepsLiteralAndQuotedText) {
    ExpectFormats({
        {QStringLiteral("0.00 (B)"), 5, QStringLiteral("5,00 (B)")},
        {QStringLiteral("'Tutar: '#,##0.00' TL'"), 1500, QStringLiteral("Tutar: 1.500,00 TL")},
        {QStringLiteral("\"#;0.\" 0"), 7, QStringLiteral("#;0. 7")},
        {QStringLiteral("0.00 'açık"), 3, QStringLiteral("3,00 açık")},
    });
}

// Sections are positive;negative;zero, and the sign is judged after rounding: -0.004 at two
// decimals takes the zero section. A negative section prints no minus of its own, so -12 gives "
// 12,00 (A) ". An empty negative or zero section falls back to the first one.
TEST(FormatFloatTest, ChoosesTheSectionBySignAfterRounding) {
    ExpectFormats({
        {QStringLiteral("#,##0.00 (B) ; '-' ; '-'"), 1234.5, QStringLiteral("1.234,50 (B) ")},
        {QStringLiteral("#,##0.00 (B) ; '-' ; '-'"), -5, QStringLiteral(" - ")},
        {QStringLiteral("#,##0.00 (B) ; '-' ; '-'"), 0, QStringLiteral(" -")},
        {QStringLiteral("#,##0.00 (B) ; #,##0.00 (A) ; '-'"), -12, QStringLiteral(" 12,00 (A) ")},
        {QStringLiteral("#,##0.00 (B) ; #,##0.00 (A) ; '-'"), -0.004, QStringLiteral(" -")},
        {QStringLiteral("#,##0.00 ;-#,##0.00 "), -1234.5, QStringLiteral("-1.234,50 ")},
        {QStringLiteral("0.00"), -0.001, QStringLiteral("0,00")},
        {QStringLiteral("0.00;(0.00)"), -0.001, QStringLiteral("0,00")},
        {QStringLiteral("0.00;(0.00)"), -0.5, QStringLiteral("(0,50)")},
        {QStringLiteral("0.00;;'sıfır'"), -3, QStringLiteral("-3,00")},
        {QStringLiteral("0.00;;'sıfır'"), 0, QStringLiteral("sıfır")},
        {QStringLiteral("0.00;(0.00);"), 0, QStringLiteral("0,00")},
        {QStringLiteral("0;0.00"), -0.3, QStringLiteral("0,30")},
    });
}

} // namespace
} // namespace mirava
