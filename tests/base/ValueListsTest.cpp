/*
 * Checks ValueLists, which reads choice lists from the OPTIONS table through the setup connection,
 * grouped by SECTION. SetUp seeds one section with an active, an inactive and a deleted row, plus
 * two other sections, one with a quote in its name. idOf finds a row's ID by NAME and returns -1
 * when none matches. The tests cover listing a section, reading one value by ID, and the section
 * filter used by the options screen.
 */
#include "screens/ValueLists.h"

#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class ValueListsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"OPTIONS"}));
        ASSERT_TRUE(
            dm().DBSetup().run("INSERT INTO OPTIONS (NAME, VALUE, SECTION, ACTIVE, DELETED) VALUES "
                               "('b', 'İkinci', 'UYE.MESLEK', 1, 0), ('a', 'Birinci', 'UYE.MESLEK', 1, 0), "
                               "('c', 'Pasif', 'UYE.MESLEK', 0, 0), ('d', 'Silinmiş', 'UYE.MESLEK', 1, 1), "
                               "('e', 'Başka', 'UYE.SEHIR', 1, 0), ('f', 'Tırnak', 'UYE.O''NEIL', 1, 0)"))
            << dm().DBSetup().lastError().toStdString();
    }
    qlonglong idOf(const QString& name) {
        QueryResult rows;
        EXPECT_TRUE(dm().DBSetup().run("SELECT ID FROM OPTIONS WHERE NAME = ?", {name}, &rows));
        return rows.isEmpty() ? -1 : rows.value(0, 0).toLongLong();
    }
};

TEST_P(ValueListsTest, ASectionListsItsActiveValuesByName) {
    const ValueLists lists(dm().DBSetup());
    struct Case {
        QString section;
        QStringList expected;
    };
    const Case cases[] = {
        {ValueLists::section("uye", "meslek"), {"Birinci", "İkinci"}},
        {"UYE.SEHIR", {"Başka"}},
        {"UYE.O'NEIL", {"Tırnak"}},
        {"UYE.O' OR ''='", {}},
        {"YOK.ALAN", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section.toStdString());
        EXPECT_EQ(lists.values(c.section), c.expected);
    }
}

TEST_P(ValueListsTest, TheChosenRowGivesItsValue) {
    const ValueLists lists(dm().DBSetup());
    EXPECT_EQ(lists.valueOf(idOf("b")), "İkinci");
    // valueOf reads by ID alone, so the inactive row still gives its value; ID 0 matches no row
    // and gives "".
    EXPECT_EQ(lists.valueOf(idOf("c")), "Pasif");
    EXPECT_EQ(lists.valueOf(0), "");
}

TEST_P(ValueListsTest, TheOptionsScreenKeepsToTheSection) {
    for (const QString section : {"UYE.MESLEK", "UYE.O'NEIL"}) {
        QueryResult rows;
        ASSERT_TRUE(dm().DBSetup().run("SELECT VALUE FROM OPTIONS WHERE " +
                                           ValueLists::sectionFilter(section) +
                                           " AND ACTIVE = 1 AND DELETED = 0 ORDER BY NAME",
                                       {}, &rows));
        QStringList values;
        for (int r = 0; r < rows.rowCount(); ++r)
            values.append(rows.value(r, 0).toString());
        // The filter, joined with the same activity and order conditions, must yield exactly what
        // values returns.
        EXPECT_EQ(values, ValueLists(dm().DBSetup()).values(section)) << section.toStdString();
    }
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(ValueListsTest);
