/*
 * Tests CompanyList on both engines: whether the login offers a company choice, and which entry of
 * a company list is preselected. The fixture creates CONFIG and SIRKETLER before each case, and
 * each check builds a CompanyList over the fixture's data module.
 */
#include "users/CompanyList.h"

#include "datamodule/ParamStore.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class CompanyListTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"CONFIG", "SIRKETLER"}));
    }
};

TEST_P(CompanyListTest, TheLoginOffersCompaniesOnlyOnTheServerWhileTheTerminalAllows) {
    const bool server = engine() == DbEngine::PostgreSQL;
    // By default, only the server engine offers the choice, and the embedded engine never does.
    EXPECT_EQ(CompanyList(dm()).choiceAtLogin(), server) << "allowed unless the terminal says otherwise";
    // The terminal setting "1" keeps the choice and "0" removes it. A new CompanyList reads the
    // setting just written.
    for (const auto& [setting, offered] : {std::pair{"1", true}, std::pair{"0", false}}) {
        ASSERT_TRUE(WriteTerminalParam("LOGIN", "LOGINDE SIRKET SECIMI AKTIF", QString::fromLatin1(setting)));
        EXPECT_EQ(CompanyList(dm()).choiceAtLogin(), server && offered) << "setting '" << setting << "'";
    }
}

TEST_P(CompanyListTest, TheShownCompanyElseTheCurrentDatabaseComesFirst) {
    const QString current = dm().DB().databaseName();
    // The middle entry carries the current database's name, so the fallback has something to find.
    const QVector<Company> listed = {{1, "Merkez", true}, {2, current, false}, {3, "Şube", true}};
    struct Case {
        const char* name;
        QVector<Company> listed;
        QString shown;
        int expected;
    };
    // The result is an index. A matching shown name wins ("Şube" gives 2). With nothing shown, the
    // entry named after the current database is chosen (1). In every other case, including a shown
    // name that is not listed, the result is 0.
    const Case cases[] = {
        {"shown company", listed, "Şube", 2},
        {"nothing shown: the current database", listed, "", 1},
        {"shown company gone", listed, "Kapalı", 0},
        {"current database not listed", {{1, "Merkez", true}}, "", 0},
        {"no company", {}, "", 0},
    };
    CompanyList list(dm());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.preselected(c.listed, c.shown), c.expected);
    }
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(CompanyListTest);
