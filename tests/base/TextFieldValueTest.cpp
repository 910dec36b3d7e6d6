/*
 * Checks how TextFieldValue turns raw values into report text. formatNumber must agree with
 * FormatFloat for the grouping patterns the program writes. of() must show dates and date-times
 * according to the field name. The expected text uses dots to group thousands, a comma before
 * decimals and day.month.year dates.
 */
#include "textreports/TextFieldValue.h"
#include "foundation/FormatFloat.h"
#include "support/QStringPrinter.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

using namespace mirava;

namespace {

TEST(TextFieldValue, NumbersReadAsThePatternsOfTheProgramWriteThem) {
    // Covers signed zero, the 999 to 1000 grouping step, large magnitudes and halves such as 12.5
    // and 1234.565, whose rounding at 0 or 2 decimals must come out as FormatFloat's does.
    const double numbers[] = {0.0,     -0.0,      7,    -7,   999,    1000,    -1000,
                              1234567, -98765432, 1e14, 12.5, -0.004, 1234.565};
    for (const double number : numbers) {
        for (const int decimals : {0, 1, 2, 4}) {
            // Builds "#,##0" and, when decimals is positive, a dot followed by that many zeros: 2
            // gives "#,##0.00" and 4 gives "#,##0.0000".
            QString pattern = QStringLiteral("#,##0");
            if (decimals > 0)
                pattern += u'.' + QString(decimals, u'0');
            EXPECT_EQ(TextFieldValue::formatNumber(number, decimals), FormatFloat(pattern, number))
                << number << " with " << decimals;
        }
    }
    // Pins the separators themselves, which the FormatFloat comparison alone does not fix: dots
    // group the thousands and a comma comes before the decimals.
    EXPECT_EQ(TextFieldValue::formatNumber(-1234567, 2), "-1.234.567,00");
}

TEST(TextFieldValue, DatesShowTheirDayAndATimeOnlyWhenThereIsOneWhateverTheyComeAs) {
    // TARIH keeps the day and adds hours and minutes only when the time is not midnight, dropping
    // seconds and milliseconds. GIRISSAATI and CheckInTime give only hours and minutes. Text that
    // does not read as a date is kept as it came, under either field.
    const struct {
        QVariant value;
        const char* field;
        const char* text;
    } cases[] = {
        {QStringLiteral("2026-12-17"), "TARIH", "17.12.2026"},
        {QStringLiteral("2026-12-17 00:00:00"), "TARIH", "17.12.2026"},
        {QStringLiteral("2026-12-17 09:05:59"), "TARIH", "17.12.2026 09:05"},
        {QStringLiteral("2026-12-17T09:05:00.250"), "TARIH", "17.12.2026 09:05"},
        {QStringLiteral("2026-12-17 09:05:59"), "GIRISSAATI", "09:05"},
        {QDate(2026, 12, 17), "TARIH", "17.12.2026"},
        {QDateTime(QDate(2026, 12, 17), QTime(18, 30)), "TARIH", "17.12.2026 18:30"},
        {QDateTime(QDate(2026, 12, 17), QTime(18, 30)), "CheckInTime", "18:30"},
        {QStringLiteral("2026-12-1x"), "TARIH", "2026-12-1x"},
        {QStringLiteral("Ayşe"), "SAAT", "Ayşe"},
    };
    for (const auto& c : cases) {
        const TextFieldValue value = TextFieldValue::of(c.value, QString::fromLatin1(c.field));
        EXPECT_EQ(value.text, QString::fromUtf8(c.text)) << c.value.toString().toStdString();
        // No case counts as a number, whether the value arrives as a string, a QDate or a
        // QDateTime.
        EXPECT_FALSE(value.isNumber());
    }
}

} // namespace
