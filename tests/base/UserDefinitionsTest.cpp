/*
 * Checks the data rules behind the user-definition screen on each engine: which users are listed,
 * how a password is stored, and how a user is deleted with its rights. SetUp seeds the USER and
 * USERD tables and opens a TDDSet on USER with the columns, filter and order that UserDefinitions
 * supplies, so every test starts from the same two-record list. The tests move the dataset's
 * cursor with locate before calling a UserDefinitions method, because those methods act on the
 * current record.
 */
#include "users/UserDefinitions.h"

#include "data/TDDSet.h"
#include "foundation/PasswordHash.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class UserDefinitionsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skipped engine or a failed base setup leaves nothing to build on, so the fixture stops
        // before touching the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_users = std::make_unique<TDDSet>(dm().DB());
        ASSERT_TRUE(applyTables({"USER", "USERD", "LOG"}));
        // USER is a reserved word in SQL, so the table name is quoted by the engine's dialect;
        // USERD needs no quoting.
        const QString user = dm().DB().dialect().quoteIdentifier("USER");
        ASSERT_TRUE(dm().DB().run("INSERT INTO " + user +
                                  " (KODU, ADI, SIFRESI, YGRUBU) VALUES ('GENEL', 'Genel', NULL, 1), "
                                  "('ALI', 'Ali', 'eski', 0), ('AYSE', 'Ayşe', NULL, NULL)"));
        // The lower-case 'ali' row lets the deletion test show that rights rows are matched
        // without regard to case.
        ASSERT_TRUE(dm().DB().run("INSERT INTO USERD (KODU, FORM, LISTE) VALUES ('ALI', 'Kasa', 1), "
                                  "('ali', 'Kasa Menu', 1), ('AYSE', 'Kasa', 1), ('GENEL', 'Kasa', 1)"));
        users().eTableName = "USER";
        users().eColumns = UserDefinitions::listedColumns();
        users().eFilter = UserDefinitions::condition();
        users().eOrder = "KODU";
        ASSERT_TRUE(users().open()) << users().lastError().toStdString();
    }
    TDDSet& users() { return *m_users; }
    std::unique_ptr<TDDSet> m_users;
};

TEST_P(UserDefinitionsTest, TheListHoldsUsersOnlyAndNeverTheirPasswords) {
    // GENEL, with YGRUBU 1, is filtered out, while ALI (0) and AYSE (NULL) stay, so a missing
    // group flag still counts as a user.
    ASSERT_EQ(users().recordCount(), 2);
    EXPECT_EQ(users().value(0, users().fieldIndex("KODU")).toString(), "ALI");
    EXPECT_EQ(users().value(1, users().fieldIndex("KODU")).toString(), "AYSE");
    EXPECT_FALSE(users().hasField("SIFRESI"));
}

TEST_P(UserDefinitionsTest, ANewPasswordIsStoredAsAHash) {
    ASSERT_TRUE(users().locate("KODU", "ALI"));
    ASSERT_TRUE(UserDefinitions(dm()).setPassword(users(), "Gizli-123"));
    QueryResult rows;
    ASSERT_TRUE(dm().DB().run("SELECT SIFRESI, SIFRESIFRELI FROM " +
                                  dm().DB().dialect().quoteIdentifier("USER") + " WHERE KODU = 'ALI'",
                              {}, &rows));
    EXPECT_NE(rows.value(0, 0).toString(), "Gizli-123");
    EXPECT_TRUE(PasswordHash::verify(rows.value(0, 0).toString(), "Gizli-123"));
    // The hash is stored in SIFRESI, and SIFRESIFRELI is set to 1 alongside it.
    EXPECT_EQ(rows.value(0, 1).toInt(), 1);
}

TEST_P(UserDefinitionsTest, DeletingAUserTakesItsRightsOnlyWhenConfirmed) {
    ASSERT_TRUE(users().locate("KODU", "ALI"));
    messages().answerConfirm(ConfirmResult::No);
    EXPECT_FALSE(UserDefinitions(dm()).removeWithRights(users()));
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList{"Kullanıcı Yetkileriyle Birlikte Silinecektir; Emin misiniz ?"});
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info), QStringList{"İşlem iptal Edildi"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD"), 4);

    messages().answerConfirm(ConfirmResult::Yes);
    // On Yes both ALI rights rows, 'ALI' and 'ali', are removed, leaving AYSE's and GENEL's two.
    // USER drops from three rows to two, and the open list drops from two records to one.
    EXPECT_TRUE(UserDefinitions(dm()).removeWithRights(users()));
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD WHERE UPPER(KODU) = 'ALI'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + dm().DB().dialect().quoteIdentifier("USER")), 2);
    EXPECT_EQ(users().recordCount(), 1);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(UserDefinitionsTest);
