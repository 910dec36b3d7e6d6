/*
 * Checks the transaction log kept in the setup database. The fixture creates the catalogue tables
 * there and a KASA table in the working database. The setup helper reads single values back from
 * the setup database. The test runs three transactions: one with logging off, one commit after
 * turning it on, and one failed insert.
 */
#include "data/TransactionScope.h"
#include "data/catalogue/SetupCatalogTables.h"
#include "datamodule/DatabaseMaintenance.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class TransactionLogTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(DatabaseMaintenance(dm()).applyModule(dm().DBSetup(), SetupCatalogTables::tables()));
        ASSERT_TRUE(dm().DB().run("CREATE TABLE KASA (KASAID INTEGER PRIMARY KEY, TUTAR FLOAT)"));
    }
    QString setup(const QString& sql) { return SQLLookup(sql, &dm().DBSetup()); }
};

TEST_P(TransactionLogTest, RecordsStatementsAndTheOutcomeOnlyWhenSwitchedOn) {
    TMiravaDB& db = dm().DB();
    {
        TransactionScope scope(db);
        ASSERT_TRUE(db.run("INSERT INTO KASA VALUES (1, 5)"));
        ASSERT_TRUE(scope.commit());
    }
    // The TransLog parameter is not set yet, so a committed transaction leaves no log row.
    EXPECT_EQ(setup("SELECT COUNT(*) FROM TRANSACTION_LOG"), "0");

    // Writing the parameter alone is not enough; startup parameters are reloaded so that the new
    // value takes effect.
    WriteParam("TransLog", "Transaction Log Aktif", "1");
    dm().LoadStartupParams();
    {
        TransactionScope scope(db);
        ASSERT_TRUE(db.run("INSERT INTO KASA VALUES (2, 7.5)"));
        ASSERT_TRUE(scope.commit());
    }
    EXPECT_EQ(setup("SELECT SONUC FROM TRANSACTION_LOG"), "Commit");
    EXPECT_EQ(setup("SELECT PROGRAM FROM TRANSACTION_LOG"), "Mirava SPA");
    EXPECT_EQ(setup("SELECT SQL FROM TRANSACTION_SQLS"), "INSERT INTO KASA VALUES (2, 7.5)");
    EXPECT_FALSE(setup("SELECT BITIS FROM TRANSACTION_LOG").isEmpty());

    {
        // Key 2 already exists, so the insert fails and leaving the scope without commit rolls it
        // back. The log records Rollback with error text, and the failed statement is stored too,
        // which makes 2 rows in TRANSACTION_SQLS.
        TransactionScope scope(db);
        EXPECT_FALSE(db.run("INSERT INTO KASA VALUES (2, 1)"));
    }
    EXPECT_EQ(setup("SELECT COUNT(*) FROM TRANSACTION_LOG WHERE SONUC = 'Rollback'"), "1");
    EXPECT_TRUE(
        setup("SELECT SONUC_LOG FROM TRANSACTION_LOG WHERE SONUC = 'Rollback'").contains("Description : "));
    EXPECT_EQ(setup("SELECT COUNT(*) FROM TRANSACTION_SQLS"), "2");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KASA"), 2);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(TransactionLogTest);
