/*
 * Checks TransactionScope on both engines. A scope opened with no transaction running owns it:
 * commit ends it, and leaving the scope any other way rolls it back. A scope opened inside another
 * one only marks a nested unit of work, which can be undone without ending the outer transaction.
 * The tests write rows into KASA and FIS inside scopes and read what another connection can see
 * through committed.
 */
#include "data/TransactionScope.h"

#include "data/Counters.h"
#include "data/TDDSet.h"
#include "data/TDDTransaction.h"
#include "foundation/MiravaError.h"
#include "support/DbTest.h"
#include "users/MustRun.h"

#include <functional>

using namespace mirava;
using namespace mirava::test;

namespace {

class TransactionScopeTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().run("CREATE TABLE KASA (KOD VARCHAR(10) PRIMARY KEY, TUTAR FLOAT)"));
        ASSERT_TRUE(db().run("CREATE TABLE FIS (KOD VARCHAR(10) PRIMARY KEY, TUTAR FLOAT)"));
        // FIS starts with a 'VAR' row, so a second insert of 'VAR' hits the primary key; the
        // failure tests rely on this.
        ASSERT_TRUE(db().run("INSERT INTO FIS (KOD, TUTAR) VALUES ('VAR', 1)"));
    }
    TMiravaDB& db() { return dm().DB(); }
    void add(const QString& table, const QString& code) {
        ASSERT_TRUE(db().run("INSERT INTO " + table + " (KOD, TUTAR) VALUES (?, 1)", {code}));
    }
    // The codes of the tests' rows that a table holds as an independent connection sees them, e.g. "A,B".
    QString committed(const QString& table) {
        QStringList codes;
        // Only these fixed codes are checked, so rows with other codes never appear in the result.
        for (const char* code : {"A", "B", "C", "I", "O", "O1", "O2", "VAR", "YARIM"}) {
            if (count("SELECT COUNT(*) FROM " + table + " WHERE KOD = '" + code + "'") > 0)
                codes.append(QString::fromLatin1(code));
        }
        return codes.join(',');
    }
    // Opens a dataset on the whole table and reports the open error through the test rather than
    // throwing.
    std::unique_ptr<TDDSet> dataset(const QString& table) {
        auto ds = std::make_unique<TDDSet>(db());
        ds->eTableName = table;
        EXPECT_TRUE(ds->open()) << ds->lastError().toStdString();
        return ds;
    }
};

TEST_P(TransactionScopeTest, OwnScopeCommitsOnlyWhenToldAndStartTransSaysWhetherItBegan) {
    {
        TransactionScope scope(db());
        ASSERT_TRUE(scope.isActive());
        EXPECT_TRUE(scope.ownsTransaction());
        // StartTrans returns false while the scope's transaction is running. At the end of the
        // test it returns true once no transaction is open, and rollbackTrans ends that one.
        EXPECT_FALSE(db().StartTrans()) << "a transaction is already open";
        add("KASA", "A");
        EXPECT_EQ(committed("KASA"), "");
        EXPECT_TRUE(scope.commit());
        EXPECT_FALSE(scope.isActive());
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(committed("KASA"), "A");
    {
        TransactionScope scope(db());
        add("KASA", "B");
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(committed("KASA"), "A") << "a scope left without commit is rolled back";
    // An exception leaving the scope rolls back the same way as a scope left without commit, so C
    // is never committed.
    try {
        TransactionScope scope(db());
        add("KASA", "C");
        throw MiravaError("vazgeçildi");
    } catch (const MiravaError&) {
    }
    EXPECT_EQ(committed("KASA"), "A");
    EXPECT_TRUE(db().StartTrans());
    EXPECT_TRUE(db().rollbackTrans());
}

TEST_P(TransactionScopeTest, NestedScopeNeverEndsTheOuterTransaction) {
    enum End { Commit, Rollback, Leave };
    const struct {
        const char* why;
        End inner;
        End outer;
        const char* rows;
    } cases[] = {
        {"both kept", Commit, Commit, "I,O"},
        {"inner undone, outer kept", Rollback, Commit, "O"},
        {"inner left without commit", Leave, Commit, "O"},
        {"outer undone takes the kept inner work with it", Commit, Rollback, ""},
        {"outer left without commit", Commit, Leave, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(db().run("DELETE FROM KASA"));
        {
            TransactionScope outer(db());
            ASSERT_TRUE(outer.ownsTransaction());
            add("KASA", "O");
            {
                TransactionScope inner(db());
                ASSERT_TRUE(inner.isActive());
                EXPECT_FALSE(inner.ownsTransaction());
                add("KASA", "I");
                if (c.inner == Commit)
                    EXPECT_TRUE(inner.commit());
                else if (c.inner == Rollback)
                    inner.rollback();
            }
            EXPECT_TRUE(db().inTransaction());
            EXPECT_TRUE(outer.isActive());
            EXPECT_EQ(committed("KASA"), "") << "nothing is visible before the outer commit";
            if (c.outer == Commit)
                EXPECT_TRUE(outer.commit());
            else if (c.outer == Rollback)
                outer.rollback();
        }
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(committed("KASA"), c.rows);
    }
}

// A failing unit of work inside someone else's transaction undoes its own writes and leaves the
// outer transaction able to go on and commit (the shared server refuses every statement of a
// transaction after a failed one unless the failure was undone to a savepoint).
TEST_P(TransactionScopeTest, FailedNestedWorkUndoesOnlyItselfAndTheOuterWorkGoesOn) {
    // Each work is expected to fail. The outer scope must still be inside its transaction and able
    // to commit O1 and O2, and FIS must still hold only 'VAR'.
    const struct {
        const char* why;
        std::function<bool()> work; // false: the work failed as planned
        const char* kasa;           // rows of KASA after the outer commit
    } cases[] = {
        {"a rule statement that fails",
         [this] {
             try {
                 mustRun(db(), "INSERT INTO FIS (KOD, TUTAR) VALUES ('VAR', 2)");
             } catch (const MiravaError&) {
                 return false;
             }
             return true;
         },
         "O1,O2"},
        {"a cached transaction whose second dataset fails",
         [this] {
             TDDTransaction transaction;
             transaction.CachedUpdates = true;
             auto kasa = dataset("KASA");
             auto fis = dataset("FIS");
             kasa->setTransaction(&transaction);
             fis->setTransaction(&transaction);
             EXPECT_TRUE(kasa->append());
             kasa->setValue("KOD", "YARIM");
             EXPECT_TRUE(kasa->post());
             EXPECT_TRUE(fis->append());
             fis->setValue("KOD", "VAR");
             EXPECT_TRUE(fis->post());
             return transaction.Post();
         },
         "O1,O2"},
        {"a counter that cannot be read",
         [this] { return Counters(db()).SP_SAYAC_BUL("AJANDA").has_value(); }, "O1,O2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(db().run("DELETE FROM KASA"));
        TransactionScope outer(db());
        add("KASA", "O1");
        EXPECT_FALSE(c.work());
        EXPECT_TRUE(db().inTransaction());
        add("KASA", "O2");
        EXPECT_TRUE(outer.commit()) << TMiravaDB::errorText(outer.error()).toStdString();
        EXPECT_EQ(committed("KASA"), c.kasa);
        EXPECT_EQ(committed("FIS"), "VAR");
    }
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(TransactionScopeTest);
