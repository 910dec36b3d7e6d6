/*
 * Checks how StdAdoSearch turns typed text into a test against one column's values, and how it
 * finds the first matching row of an open TDDSet. Each search is built from the typed text, the
 * column kind and a fixed today. ready() tells whether the text is complete enough to search,
 * message() carries a warning for a malformed date, and matches() or firstRow() apply the search.
 * The row tests use a real database through DbTest.
 */
#include "screens/StdAdoSearch.h"
#include "data/SchemaRepair.h"
#include "data/TDDSet.h"
#include "support/DbTest.h"

#include <QDateTime>

using namespace mirava;
using namespace mirava::test;

namespace {

// Fixed today, so a date typed without a year resolves to 2024 on every run; the day-and-month
// cases below depend on it.
const QDate kToday(2024, 6, 20);

TEST(StdAdoSearchTest, TextFindsValuesStartingWithItInAnyCaseAndTurkishSpelling) {
    struct Case {
        QString typed;
        ColumnKind kind;
        QVariant value;
        bool matches;
    };
    // Text and number matching is a prefix test: 'ule' fails against ŞULE, and a typed text longer
    // than the value never matches. Case is ignored, and as 'SU' against 'şule' and 'ısık' against
    // 'IŞIK' show, S and Ş and the dotted and dotless i are treated alike. A float is typed with a
    // comma, so '12,5' matches 12.5 but '12.5' does not. A null value never matches.
    const Case cases[] = {
        {"şu", ColumnKind::Text, "ŞULE KAYA", true}, {"SU", ColumnKind::Text, "şule", true},
        {"ısık", ColumnKind::Text, "IŞIK", true},    {"ule", ColumnKind::Text, "ŞULE", false},
        {"ŞULEM", ColumnKind::Text, "ŞULE", false},  {"ahmet", ColumnKind::Text, QVariant(), false},
        {"12", ColumnKind::Integer, 125, true},      {"25", ColumnKind::Integer, 125, false},
        {"12,5", ColumnKind::Float, 12.5, true},     {"12.5", ColumnKind::Float, 12.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " / " + c.value.toString().toStdString());
        const StdAdoSearch search(c.typed, c.kind, kToday);
        // Every case here is a complete search with no warning, so only matches() varies between
        // them.
        EXPECT_TRUE(search.ready());
        EXPECT_EQ(search.message(), "");
        EXPECT_EQ(search.matches(c.value), c.matches);
    }
}

TEST(StdAdoSearchTest, NothingTypedLooksForNothing) {
    // A null string and a whitespace-only string both leave the search not ready, and a search
    // that is not ready matches nothing.
    for (const QString& typed : {QString(), QStringLiteral("  ")}) {
        const StdAdoSearch search(typed, ColumnKind::Text, kToday);
        EXPECT_FALSE(search.ready());
        EXPECT_FALSE(search.matches("ANY"));
    }
}

TEST(StdAdoSearchTest, ADateIsUsedOnlyWhenTypedInFull) {
    struct Case {
        QString typed;
        bool ready;
        QString message;
        QVariant value; // matched when ready
    };
    // A date is usable only as dd.MM or dd.MM.yyyy. Partial input such as '1', '15.0' or '15.03.'
    // is quietly not ready, with an empty message. Text that cannot be a date, such as day 32,
    // letters or 31 February, gives the warning. A stored value with a time still matches a
    // date-only search: 15.03 matches 15 March 2024 at 10:30.
    const Case cases[] = {
        {"1", false, "", QVariant()},
        {"15.0", false, "", QVariant()},
        {"15.03", true, "", QDateTime(QDate(2024, 3, 15), QTime(10, 30))},
        {"15.03.", false, "", QVariant()},
        {"15.03.2023", true, "", QDate(2023, 3, 15)},
        {"15.03.20231", false, "", QVariant()},
        {"32.01", false, "Tarihi Lütfen Tam Giriniz !", QVariant()},
        {"ab.cd", false, "Tarihi Lütfen Tam Giriniz !", QVariant()},
        {"31.02.2024", false, "Tarihi Lütfen Tam Giriniz !", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const StdAdoSearch search(c.typed, ColumnKind::DateTime, kToday);
        EXPECT_EQ(search.ready(), c.ready);
        EXPECT_EQ(search.message(), c.message);
        if (c.ready) {
            EXPECT_TRUE(search.matches(c.value));
        }
    }
    // '15.03' takes its year from kToday, so 15 March 2023 fails, and so does 16 March 2024.
    const StdAdoSearch dayAndMonth("15.03", ColumnKind::DateTime, kToday);
    EXPECT_FALSE(dayAndMonth.matches(QDate(2023, 3, 15))) << "a date without a year is in the current year";
    EXPECT_FALSE(dayAndMonth.matches(QDate(2024, 3, 16)));
}

class StdAdoSearchRowsTest : public DbTest {
protected:
    // Creates UYE with three rows and opens it ordered by UYEID, so the rows are 0, 1 and 2. The
    // ŞULE and SUAT rows share 15 March 2024 but differ in time.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_members = std::make_unique<TDDSet>(dm().DB());
        ASSERT_TRUE(SchemaRepair(dm().DB()).createTableIfMissing(
            {"UYE", {Int("UYEID"), Txt("ADI", 30), Dt("KAYITTARIHI")}}));
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYE VALUES (?, ?, ?), (?, ?, ?), (?, ?, ?)",
                                  {1, "AHMET", QDateTime(QDate(2024, 1, 5), QTime(9, 0)), 2, "ŞULE",
                                   QDateTime(QDate(2024, 3, 15), QTime(0, 0)), 3, "SUAT",
                                   QDateTime(QDate(2024, 3, 15), QTime(18, 45))}));
        members().eTableName = "UYE";
        members().eOrder = "UYEID";
        ASSERT_TRUE(members().open());
    }
    // Builds the search with the column kind the dataset reports, then returns firstRow(), which
    // is -1 when no row matches.
    int rowOf(const QString& typed, const QString& column) {
        const int index = members().fieldIndex(column);
        return StdAdoSearch(typed, members().fieldInfo(index).kind, kToday).firstRow(members(), index);
    }
    TDDSet& members() { return *m_members; }
    std::unique_ptr<TDDSet> m_members;
};

TEST_P(StdAdoSearchRowsTest, TheFirstMatchingRowIsFound) {
    // 'su' stops at ŞULE in row 1 before SUAT in row 2. '15.03' matches the midnight row first.
    // Integer '3' matches only UYEID 3.
    EXPECT_EQ(rowOf("su", "ADI"), 1) << "ŞULE comes before SUAT";
    EXPECT_EQ(rowOf("sua", "ADI"), 2);
    EXPECT_EQ(rowOf("x", "ADI"), -1);
    EXPECT_EQ(rowOf("15.03", "KAYITTARIHI"), 1);
    EXPECT_EQ(rowOf("05.01.2024", "KAYITTARIHI"), 0);
    EXPECT_EQ(rowOf("05.01.2023", "KAYITTARIHI"), -1);
    EXPECT_EQ(rowOf("3", "UYEID"), 2);
}

} // namespace

// Registers the TEST_P cases of the fixture; the tests branch on engine(), so they run against
// more than one database engine.
MIRAVA_ON_BOTH_ENGINES(StdAdoSearchRowsTest);
