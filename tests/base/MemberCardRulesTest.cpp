/*
 * Checks member card rules that need no database. These cover card numbers, age and birth date
 * arithmetic, card amounts and the mail address, visit frequency wording, the filters of the kind
 * tabs and the text files behind choice lists. Each test calls static functions, or a
 * ChoiceListFile in a temporary directory, and compares the results with fixed values. The
 * expectations therefore fix the exact texts and numbers these rules produce.
 */
#include "members/MemberCardRules.h"
#include "members/ChoiceListFile.h"
#include "members/MemberKinds.h"
#include "members/VisitFrequency.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mirava;

namespace {

TEST(MemberCardRulesTest, CardNumbersFrameTheMemberNumberAndAnEmptyOneTakesItsSubstitute) {
    EXPECT_EQ(MemberCardRules::newCardNumber(42), "ş42:");
    // An empty number on save becomes 100000 plus the member number: 42 gives 100042.
    EXPECT_EQ(MemberCardRules::cardNumberOnSave("", 42), "100042");
    EXPECT_EQ(MemberCardRules::cardNumberOnSave("ş42:", 42), "ş42:");
    // 2147483000 + 100000 = 2147583000 is above the int maximum of 2147483647, so the sum must be
    // formed wider than int.
    EXPECT_EQ(MemberCardRules::cardNumberOnSave("", 2147483000), "2147583000") << "no overflow past int";
}

TEST(MemberCardRulesTest, AgeCountsWholeCalendarYears) {
    const QDate today(2026, 12, 16);
    const struct {
        QDate birth;
        int age;
    } cases[] = {
        {today.addYears(-11).addDays(1), 10}, // ten years and 364 days
        {today.addYears(-10), 10},            // on the birthday, two leap days in between
        {QDate(2016, 2, 29), 10},
        {QDate(2016, 12, 17), 9},
        {QDate(), 0},
    };
    // A 29 February birth is ten by this December; a birthday tomorrow, 17 December 2016, still
    // gives 9; an invalid date gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(MemberCardRules::age(c.birth, today), c.age) << c.birth.toString(Qt::ISODate).toStdString();
}

TEST(MemberCardRulesTest, AnAgeTypedInGivesTheFirstOfJanuaryOfTheBirthYear) {
    const QDate today(2026, 12, 16);
    // The year is this year less the typed number, 2026 - 30 = 1996. Spaces around the number are
    // ignored, and a text that is no number acts as 0, giving this year.
    EXPECT_EQ(MemberCardRules::birthDateForAge("30", today), QDate(1996, 1, 1));
    EXPECT_EQ(MemberCardRules::birthDateForAge(" 7 ", today), QDate(2019, 1, 1));
    EXPECT_EQ(MemberCardRules::birthDateForAge("otuz", today), QDate(2026, 1, 1));
}

TEST(MemberCardRulesTest, CardLevelAmountsAndTheMailAddress) {
    // 1000 less 15 percent is 850, which in four instalments is 212.5 each; a count of zero gives
    // 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(MemberCardRules::netAmount(1000, 15), 850);
    EXPECT_DOUBLE_EQ(MemberCardRules::instalmentAmount(850, 4), 212.5);
    EXPECT_DOUBLE_EQ(MemberCardRules::instalmentAmount(850, 0), 0);
    // Blank addresses are dropped and the rest are joined with ';' after a single mailto: prefix.
    EXPECT_EQ(MemberCardRules::mailtoAddress({"a@x.com", " ", "b@y.com"}), "mailto:a@x.com;b@y.com");
    EXPECT_EQ(MemberCardRules::emailQuestion(3), "3 Adet Seçili Kayıda EMail Atılacaktır. Emin misiniz ? ");
}

TEST(MemberCardRulesTest, VisitFrequencyTexts) {
    const struct {
        int entries;
        int days;
        const char* text;
    } cases[] = {
        {10, 30, "3,00 Günde Bir"}, {60, 30, "Günde 2,00 Defa"}, {0, 30, "Geçersiz"},
        {30, 30, "1,00 Günde Bir"}, {7, 10, "1,43 Günde Bir"},   {20, 10, "Günde 2,00 Defa"},
    };
    // Up to one entry a day, the text gives days per entry: 30 / 10 = 3,00 or 10 / 7 = 1,43. Above
    // that it gives entries per day, 60 / 30 = 2,00, and no entries gives the invalid text.
    // Decimals use a comma and two places.
    for (const auto& c : cases)
        EXPECT_EQ(VisitFrequency::text(c.entries, c.days), QString::fromUtf8(c.text))
            << c.entries << "/" << c.days;
    // Days count both ends: 1 to 30 January is 30; a single day and a reversed range both give 1.
    EXPECT_EQ(VisitFrequency::days(QDate(2026, 1, 1), QDate(2026, 1, 30)), 30);
    EXPECT_EQ(VisitFrequency::days(QDate(2026, 1, 1), QDate(2026, 1, 1)), 1);
    EXPECT_EQ(VisitFrequency::days(QDate(2026, 1, 2), QDate(2026, 1, 1)), 1);
}

TEST(MemberCardRulesTest, AKindTabReplacesOnlyAnotherKindsCondition) {
    using K = MemberKinds;
    // An empty filter takes the tab's condition. A condition of another kind is replaced, or
    // removed for All, while a filter that is no kind's condition is kept.
    EXPECT_EQ(K::fixedFilter("", K::Member), " SPAUYE = 0 ");
    EXPECT_EQ(K::fixedFilter(K::condition(K::Guest), K::Staying), K::condition(K::Staying));
    EXPECT_EQ(K::fixedFilter(K::condition(K::Guest), K::All), "");
    EXPECT_EQ(K::fixedFilter(" ASILUYEID = 7", K::Member), " ASILUYEID = 7") << "the opener's filter wins";
}

TEST(MemberCardRulesTest, AChoiceFileIsReadOrWrittenAnewFromTheCurrentList) {
    QTemporaryDir dir;
    ChoiceListFile professions(dir.filePath("Meslek.Tnm"));
    // With no file yet, load returns the list it was given and writes it, as the second load with
    // an empty list shows.
    EXPECT_EQ(professions.load({"Doktor", "Öğretmen"}), (QStringList{"Doktor", "Öğretmen"}));
    QFile file(professions.path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Append));
    file.write("  Şoför \n\n");
    file.close();
    // The appended line is trimmed and the blank line after it dropped.
    EXPECT_EQ(professions.load({}), (QStringList{"Doktor", "Öğretmen", "Şoför"}))
        << "the desk's own lines count";
}

} // namespace
