/*
 * Tests BranchUsage, which reports the first table whose records name a branch, and
 * BranchConnection. BranchConnection seals a connection text, opens it back, masks its password,
 * and tries a connection while reporting success or failure per branch name.
 */
#include "users/BranchConnection.h"
#include "users/BranchUsage.h"

#include "data/SchemaRepair.h"
#include "support/DbTest.h"

#include <QFile>

using namespace mirava;
using namespace mirava::test;

namespace {

class BranchRulesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Branches 1 and 2 exist for the usage checks.
        ASSERT_TRUE(applyTables({"SAYACLAR", "SUBELER", "USER", "ERISIM"}));
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO SUBELER (SUBEID, SUBEKODU, SUBEADI) VALUES (1, 'M', 'Merkez'), "
                          "(2, 'S', 'Sahil')"));
    }
};

TEST_P(BranchRulesTest, ABranchIsUsedWhereRecordsNameIt) {
    // FATURA is created for the test with a SUBEID column, and its one row names branch 1.
    ASSERT_TRUE(SchemaRepair(dm().DB()).createTableIfMissing({"FATURA", {Int("FATURAID"), Int("SUBEID")}}));
    ASSERT_TRUE(dm().DB().run("INSERT INTO FATURA VALUES (10, 1)"));
    // A user's default branch and the access log do not hold a branch.
    ASSERT_TRUE(dm().DB().run("INSERT INTO " + dm().DB().dialect().quoteIdentifier("USER") +
                              " (KODU, SUBEID) VALUES ('ALI', 2)"));
    ASSERT_TRUE(dm().DB().run("INSERT INTO ERISIM (USERID, SUBEID) VALUES (1, 2)"));
    EXPECT_EQ(BranchUsage(dm().DB()).usedIn(1), "FATURA");
    // Branch 2 is named only by USER and ERISIM, which are not counted, so no table is reported.
    EXPECT_EQ(BranchUsage(dm().DB()).usedIn(2), "");
}

TEST_P(BranchRulesTest, AStoredConnectionHidesItsTextAndStillConnects) {
    BranchConnection::Parts parts;
    parts.server = "otel.example:5432";
    parts.login = "spa";
    // The separator and quote in the password check that build and parts keep such characters
    // intact on the way back.
    parts.password = "Çok;Gizli\"1";
    parts.database = "OTEL";
    const QString text = BranchConnection::build(parts);
    BranchConnection connections(dm());
    const QString stored = connections.seal(text);
    // The sealed text contains none of the plain parts.
    for (const char* secret : {"Gizli", "otel.example", "OTEL", "spa"})
        EXPECT_FALSE(stored.contains(QString::fromUtf8(secret))) << secret;
    EXPECT_EQ(connections.open(stored), text);
    EXPECT_EQ(BranchConnection::parts(connections.open(stored)).password, parts.password);
    EXPECT_FALSE(connections.masked(stored).contains("Gizli"));
    EXPECT_TRUE(connections.masked(stored).contains("Password=****"));
    // A text that was never sealed comes back from open unchanged.
    EXPECT_EQ(connections.open("Provider=SQLite;Data Source=eski.db"), "Provider=SQLite;Data Source=eski.db");

    const QString own = dm().connectionString(false);
    // The test's own connection succeeds. The one with a wrong database and file fails, and the
    // missing file is not created by trying it.
    EXPECT_TRUE(connections.test("Merkez", connections.seal(own)));
    BranchConnection::Parts wrong = BranchConnection::parts(own);
    wrong.database += "_yok";
    wrong.file = home() + "/DB/yok.db";
    EXPECT_FALSE(connections.test("Sahil", connections.seal(BranchConnection::build(wrong))));
    EXPECT_FALSE(QFile::exists(wrong.file));
    // One info message comes for the branch that connected and one error for the branch that did
    // not.
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info), QStringList{"Merkez Adlı Subeye Bağlandı"});
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
              QStringList{"Sahil Adlı Subeye Bağlanılamadı"});
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(BranchRulesTest);
