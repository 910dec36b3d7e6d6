/*
 * Checks TDDSet, the dataset that reads a table through a generated SELECT and writes inserts,
 * updates and deletes back. On the way it draws keys, normalises nulls, fills audit columns and
 * writes a change log. It also covers TDDTransaction, TDDSetModel and ChangeLogWriter. The fixture
 * creates the counter, log, member and note tables, inserts member 41 and puts a user code and
 * user ID 7 on the connection. Most tests drive a dataset through append, edit, post and delete,
 * then read the tables with SQL, so they check what reached the database and not only the
 * dataset's state.
 */
#include "data/TDDSet.h"
#include "data/ChangeLogWriter.h"
#include "data/SchemaRepair.h"
#include "data/TDDSetModel.h"
#include "data/TDDTransaction.h"
#include "data/TableSchema.h"
#include "data/catalogue/SetupCatalogTables.h"
#include "datamodule/DatabaseMaintenance.h"
#include "foundation/MiravaError.h"
#include "support/DbTest.h"

#include <QRegularExpression>
#include <functional>

using namespace mirava;
using namespace mirava::test;

namespace {

class TDDSetTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SchemaRepair repair(dm().DB());
        // SAYACLAR holds a counter per table name that integer keys are drawn from. LOG receives
        // the change log. NOTLAR has an identity key that the database fills.
        const TableDef tables[] = {
            {"SAYACLAR", {Txt("TABLENAME", 50), Int("SIRANO")}},
            {"LOG",
             {Ident("LOGID"), Dt("TARIH"), Dt("SAAT"), Txt("USER", 15), Txt("ISLEM", 10), Txt("TABLE", 15),
              Txt("KAYITNO", 25), Txt("DEGISIKLIK", 100), Memo("ICERIK1")}},
            {"UYE",
             {Int("UYEID"), Txt("ADI", 30), Txt("SIFRESI", 15), Int("KASAID"), Flt("TUTAR"), Bit("AKTIF"),
              Int("SUBEID"), Int("ADD_USERID"), Dt("ADD_DATE"), Int("EDIT_USERID"), Dt("EDIT_DATE")}},
            {"NOTLAR", {Ident("NOTID"), Int("UYEID"), Txt("ACIKLAMA", 50)}},
        };
        for (const TableDef& t : tables)
            ASSERT_TRUE(repair.createTableIfMissing(t)) << repair.lastError().toStdString();
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYE (UYEID, ADI, TUTAR, AKTIF) VALUES (41, 'AHMET', 10, 1)"));
        // The user code switches change logging on, as the end of the log test shows, and user ID
        // 7 fills the audit columns.
        dm().DB().eUserCode = "S (test)";
        dm().DB().eUserID = 7;
    }
    // A failed open is recorded as a test failure, but the dataset is still returned.
    std::unique_ptr<TDDSet> uye(const QString& filter = {}) {
        auto ds = std::make_unique<TDDSet>(dm().DB());
        ds->eTableName = "UYE";
        ds->eFilter = filter;
        ds->eOrder = "UYEID";
        EXPECT_TRUE(ds->open()) << ds->lastError().toStdString();
        return ds;
    }
    QueryResult logRows() {
        QueryResult rows;
        // TABLE and LOG are quoted through the dialect. Rows come back in LOGID order, so index 0
        // is the earliest entry.
        EXPECT_TRUE(dm().DB().run("SELECT ISLEM, " + dm().DB().dialect().quoteIdentifier("TABLE") +
                                      ", KAYITNO, DEGISIKLIK, ICERIK1 FROM " +
                                      dm().DB().dialect().quoteIdentifier("LOG") + " ORDER BY LOGID",
                                  {}, &rows));
        return rows;
    }
};

TEST_P(TDDSetTest, GeneratedSelectKeepsItsShape) {
    TDDSet ds(dm().DB());
    ds.eTableName = "UYEKART";
    ds.eFilter = "AKTIF='A'";
    ds.eOrder = "ADI";
    // buildSelect keeps its exact spacing. Each filter is wrapped in parentheses, and the filters
    // are joined with AND inside an outer pair. eTop becomes a LIMIT clause, and foNotUseFilter
    // drops eFilter but keeps the branch filter.
    EXPECT_EQ(ds.buildSelect(), "SELECT  * FROM UYEKART  WHERE ( (AKTIF='A') ) ORDER BY ADI ");
    ds.eFilterSube = "SUBEID=1";
    ds.eTop = "1000";
    ds.eColumns = "UYEID, ADI";
    ds.eDistinct = true;
    EXPECT_EQ(ds.buildSelect(),
              "SELECT DISTINCT UYEID, ADI FROM UYEKART  WHERE ( (AKTIF='A')  AND  (SUBEID=1) ) "
              "ORDER BY ADI  LIMIT 1000");
    ds.eFilterOptions = TDDSet::foNotUseFilter;
    EXPECT_EQ(ds.buildSelect(),
              "SELECT DISTINCT UYEID, ADI FROM UYEKART  WHERE ( (SUBEID=1) ) ORDER BY ADI  LIMIT 1000");
    // A reserved name such as USER is quoted, while a join typed by a screen is left untouched.
    ds.eTableName = "USER";
    EXPECT_TRUE(ds.buildSelect().contains(" FROM " + dm().DB().dialect().quoteIdentifier("USER") + " "));
    // A join written by a screen is used as it stands.
    ds.eTableName = "UYEKART U LEFT JOIN KRUYEUYELIK K ON K.UYEID = U.UYEID";
    EXPECT_TRUE(ds.buildSelect().contains(" FROM UYEKART U LEFT JOIN KRUYEUYELIK K ON K.UYEID = U.UYEID "));
    // TableNameFind gives an empty name for a fresh dataset. Without eTableName, it reads the
    // bracketed table out of commandText.
    EXPECT_EQ(TDDSet(dm().DB()).TableNameFind(), "");
    ds.eTableName.clear();
    ds.commandText = "select * from [UYEISLEM] where 1=1";
    EXPECT_EQ(ds.TableNameFind(), "UYEISLEM");
}

TEST_P(TDDSetTest, IntegerIdKeysComeFromTheCounterIdentityKeysFromTheTable) {
    // UYE's integer key is drawn from SAYACLAR at append. With row 41 present, the first new key
    // is 42, and the counter stands at 43 afterwards.
    auto members = uye();
    ASSERT_TRUE(members->append());
    EXPECT_EQ(members->value("UYEID").toInt(), 42)
        << messages().texts(ScriptedMessageService::Error).join("|").toStdString();
    members->setValue("ADI", "ŞULE");
    ASSERT_TRUE(members->post()) << members->lastError().toStdString();
    EXPECT_EQ(count("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME = 'UYE'"), 43);

    TDDSet notes(dm().DB());
    notes.eTableName = "NOTLAR";
    ASSERT_TRUE(notes.open());
    ASSERT_TRUE(notes.append());
    // NOTLAR's identity key stays null until post, is then filled by the database, and adds no
    // counter row.
    EXPECT_TRUE(notes.value("NOTID").isNull());
    notes.setValue("ACIKLAMA", "ilk");
    ASSERT_TRUE(notes.post()) << notes.lastError().toStdString();
    EXPECT_EQ(notes.value("NOTID").toInt(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SAYACLAR WHERE TABLENAME = 'NOTLAR'"), 0);
}

// Columns the database computes are read like any other and never written, not even as the zero a
// number left empty gets.
TEST_P(TDDSetTest, ComputedColumnsAreReadButNeverWritten) {
    const SqlDialect& d = dm().DB().dialect();
    // generatedColumn gives the dialect's syntax for a column computed as KASAID * 2.
    ASSERT_TRUE(
        dm().DB().run("ALTER TABLE UYE ADD COLUMN CIFT " + d.generatedColumn("INTEGER", "KASAID * 2")));
    // Drops the cached schema for UYE so the dataset sees the new column.
    TableSchema::invalidate(dm().DB(), "UYE");
    auto ds = uye();
    ASSERT_TRUE(ds->append());
    ds->setValue("ADI", "ECE");
    ds->setValue("KASAID", 4);
    ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
    // RefreshRecord rereads the row so the computed 8 becomes visible. The second post updates
    // KASAID to 5, and the database recomputes CIFT as 10.
    ASSERT_TRUE(ds->RefreshRecord());
    EXPECT_EQ(ds->value("CIFT").toInt(), 8);
    ds->setValue("KASAID", 5);
    ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
    EXPECT_EQ(count("SELECT CIFT FROM UYE WHERE ADI = 'ECE'"), 10);
}

TEST_P(TDDSetTest, NullsAreNormalisedExceptIdFieldsAndAuditColumnsFilled) {
    // After post, the empty ADI becomes null and KASAID stays null. TUTAR and AKTIF, left unset,
    // become 0. ADD_USERID takes the connection's user 7 with a timestamp, and EDIT_USERID is
    // filled only by a later edit.
    auto members = uye();
    ASSERT_TRUE(members->append());
    members->setValue("ADI", "");
    ASSERT_TRUE(members->post()) << members->lastError().toStdString();
    QueryResult row;
    ASSERT_TRUE(
        dm().DB().run("SELECT ADI, KASAID, TUTAR, AKTIF, ADD_USERID, ADD_DATE, EDIT_USERID FROM UYE WHERE "
                      "UYEID = 42",
                      {}, &row));
    EXPECT_TRUE(row.value(0, "ADI").isNull());
    EXPECT_TRUE(row.value(0, "KASAID").isNull());
    EXPECT_EQ(row.value(0, "TUTAR").toDouble(), 0.0);
    EXPECT_EQ(row.value(0, "AKTIF").toInt(), 0);
    EXPECT_EQ(row.value(0, "ADD_USERID").toInt(), 7);
    EXPECT_FALSE(row.value(0, "ADD_DATE").isNull());
    EXPECT_TRUE(row.value(0, "EDIT_USERID").isNull());
    ASSERT_TRUE(members->edit());
    members->setValue("ADI", "X");
    ASSERT_TRUE(members->post());
    EXPECT_EQ(count("SELECT EDIT_USERID FROM UYE WHERE UYEID = 42"), 7);
    // Switching the normalisation off keeps the nulls as they are.
    members->eNotSetNumFZero = true;
    ASSERT_TRUE(members->append());
    ASSERT_TRUE(members->post());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE TUTAR IS NULL"), 1);
}

TEST_P(TDDSetTest, ChangeLogListsExactlyTheChangedFieldsAndNeverThePassword) {
    // A post that changes nothing writes no LOG row. A real change writes one YENILE row whose
    // KAYITNO is the record's key.
    auto members = uye("UYEID = 41");
    ASSERT_TRUE(members->edit());
    ASSERT_TRUE(members->post());
    EXPECT_EQ(logRows().rowCount(), 0) << "a post that changes nothing is not logged";
    ASSERT_TRUE(members->edit());
    members->setValue("ADI", "AHMET'IN");
    members->setValue("TUTAR", 12.5);
    members->setValue("SIFRESI", "gizli");
    ASSERT_TRUE(members->post());
    QueryResult log = logRows();
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.value(0, "ISLEM").toString(), "YENILE");
    EXPECT_EQ(log.value(0, "TABLE").toString(), "UYE");
    EXPECT_EQ(log.value(0, "KAYITNO").toString(), "41");
    // The audit columns filled by the post are part of the change.
    const QString change = log.value(0, "DEGISIKLIK").toString();
    EXPECT_TRUE(change.startsWith("BP : ADI:AHMET->AHMET IN / TUTAR:10->12,5 / EDIT_USERID:->7 / "))
        << change.toStdString();
    EXPECT_LE(change.size(), 100);
    // ICERIK1 pads field names to a fixed width and ends lines with CR LF. Neither column mentions
    // SIFRESI or its value.
    const QString content = log.value(0, "ICERIK1").toString();
    EXPECT_TRUE(content.contains("ADI         :AHMET\t--> AHMET IN\r\n")) << content.toStdString();
    EXPECT_TRUE(content.contains("UYEID       : 41\r\n")) << content.toStdString();
    EXPECT_FALSE(content.contains("SIFRESI"));
    EXPECT_FALSE(content.contains("gizli"));
    // A delete adds a SIL row with 'BD' as its change text, so the log then has two rows.
    ASSERT_TRUE(members->deleteRecord());
    log = logRows();
    ASSERT_EQ(log.rowCount(), 2);
    EXPECT_EQ(log.value(1, "ISLEM").toString(), "SIL");
    EXPECT_EQ(log.value(1, "DEGISIKLIK").toString(), "BD");
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 0);
    // Without a user code on the connection nothing is logged.
    dm().DB().eUserCode.clear();
    // Without a user code, append, post, edit and post add nothing, and the count stays at the two
    // rows from before.
    auto again = uye();
    ASSERT_TRUE(again->append());
    ASSERT_TRUE(again->post());
    ASSERT_TRUE(again->edit());
    again->setValue("ADI", "Y");
    ASSERT_TRUE(again->post());
    EXPECT_EQ(logRows().rowCount(), 2);
}

TEST_P(TDDSetTest, ChangeAndItsLogRowAreWrittenTogetherOrNotAtAll) {
    TMiravaDB& db = dm().DB();
    // A member with a note behind it cannot be deleted; two members cannot share a name.
    ASSERT_TRUE(
        db.run("CREATE TABLE UYEBAG (BAGID INTEGER PRIMARY KEY, UYEID INTEGER REFERENCES UYE (UYEID))"));
    ASSERT_TRUE(db.run("INSERT INTO UYEBAG (BAGID, UYEID) VALUES (1, 41)"));
    ASSERT_TRUE(db.run("CREATE UNIQUE INDEX UYE_ADI ON UYE (ADI)"));
    ASSERT_TRUE(db.run("INSERT INTO UYE (UYEID, ADI) VALUES (42, 'AYSE')"));
    auto members = uye();
    ASSERT_TRUE(members->edit());
    members->setValue("ADI", "AYSE");
    // Both refusals come from the database, the unique index and the referencing row, and neither
    // leaves a LOG row. Member 41 keeps its name.
    EXPECT_FALSE(members->post()) << "the name is taken";
    members->cancel();
    EXPECT_FALSE(members->deleteRecord()) << "the member has a note";
    EXPECT_EQ(logRows().rowCount(), 0) << "a refused change leaves no log row";
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE UYEID = 41 AND ADI = 'AHMET'"), 1);

    // Without its log row a change is not kept either.
    ASSERT_TRUE(db.run("DROP TABLE " + db.dialect().quoteIdentifier("LOG")));
    ASSERT_TRUE(members->edit());
    members->setValue("ADI", "MEHMET");
    EXPECT_FALSE(members->post());
    // The error is prefixed with 'Log Kaydedilemedi; ', and the row keeps its old name.
    EXPECT_TRUE(members->lastError().startsWith("Log Kaydedilemedi; ")) << members->lastError().toStdString();
    members->cancel();
    // last() moves to AYSE, which has no referencing row, so only the missing log stops this
    // delete.
    members->last();
    EXPECT_FALSE(members->deleteRecord());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE ADI IN ('AHMET', 'AYSE')"), 2);
    // A change that is not logged needs no log row.
    members->eNoChangeLog = true;
    EXPECT_TRUE(members->deleteRecord()) << members->lastError().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 1);
}

TEST_P(TDDSetTest, CachedTransactionLogsChangesWhenItWritesThem) {
    ASSERT_TRUE(dm().DB().run("CREATE UNIQUE INDEX UYE_ADI ON UYE (ADI)"));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYE (UYEID, ADI) VALUES (50, 'AYSE')"));
    TDDTransaction transaction;
    // With CachedUpdates, post and deleteRecord only queue their changes. Log rows are written by
    // transaction.Post() together with those changes.
    transaction.CachedUpdates = true;
    auto members = uye();
    members->setTransaction(&transaction);
    ASSERT_TRUE(members->edit());
    members->setValue("ADI", "DEGISTI");
    ASSERT_TRUE(members->post());
    members->last();
    ASSERT_TRUE(members->deleteRecord());
    ASSERT_TRUE(members->append());
    members->setValue("ADI", "DEGISTI");
    ASSERT_TRUE(members->post());
    EXPECT_EQ(logRows().rowCount(), 0) << "nothing is logged before it is written";

    // The queued insert repeats the name DEGISTI, so the unique index fails the whole Post and no
    // log row is written.
    EXPECT_FALSE(transaction.Post()) << "two members named DEGISTI";
    EXPECT_EQ(logRows().rowCount(), 0) << "a transaction that fails leaves no log row";

    // Renames the queued new row, after which Post writes it together with the update of 41 and
    // the delete of 50. The log gains only the YENILE and SIL rows.
    ASSERT_TRUE(members->edit());
    members->setValue("ADI", "YENI");
    ASSERT_TRUE(members->post());
    ASSERT_TRUE(transaction.Post()) << transaction.lastError().toStdString();
    const QueryResult log = logRows();
    ASSERT_EQ(log.rowCount(), 2);
    QStringList actions{log.value(0, "ISLEM").toString() + " " + log.value(0, "KAYITNO").toString(),
                        log.value(1, "ISLEM").toString() + " " + log.value(1, "KAYITNO").toString()};
    // Sorted so the check does not depend on the order in which the transaction writes the rows.
    actions.sort();
    EXPECT_EQ(actions, QStringList({"SIL 50", "YENILE 41"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 2);
}

TEST_P(TDDSetTest, KeyThatCannotBeDrawnStopsTheInsert) {
    auto members = uye();
    // With SAYACLAR gone, append cannot draw a key. It returns false, stays in Browse with one
    // row, and names the table both in lastError and in one shown error. post() then has nothing
    // to write and succeeds.
    ASSERT_TRUE(dm().DB().run("DROP TABLE SAYACLAR"));
    EXPECT_FALSE(members->append());
    EXPECT_EQ(members->state(), TDDSet::State::Browse);
    EXPECT_EQ(members->recordCount(), 1);
    EXPECT_TRUE(members->lastError().contains("SAYACLAR", Qt::CaseInsensitive))
        << members->lastError().toStdString();
    const QStringList errors = messages().texts(ScriptedMessageService::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("SAYACLAR", Qt::CaseInsensitive)) << errors.first().toStdString();
    EXPECT_TRUE(members->post());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 1);
    // An identity key needs no counter.
    TDDSet notes(dm().DB());
    notes.eTableName = "NOTLAR";
    ASSERT_TRUE(notes.open());
    ASSERT_TRUE(notes.append());
    ASSERT_TRUE(notes.post()) << notes.lastError().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOTLAR"), 1);
}

TEST_P(TDDSetTest, RefusedOperationsAreAbandonedSilently) {
    auto members = uye();
    // Kinds missing from eAllowedUpdateKinds make append, delete and edit return false without any
    // message. A BeforeEdit handler that throws TDDAbort is another silent refusal.
    members->eAllowedUpdateKinds = TDDSet::ukModify;
    EXPECT_FALSE(members->append());
    EXPECT_FALSE(members->deleteRecord());
    EXPECT_EQ(members->state(), TDDSet::State::Browse);
    members->eAllowedUpdateKinds = 0;
    EXPECT_FALSE(members->edit());
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 1);
    // A handler may refuse too.
    members->eAllowedUpdateKinds = TDDSet::ukModify;
    members->BeforeEdit = [](TDDSet&) { throw TDDAbort(); };
    EXPECT_FALSE(members->edit());
}

TEST_P(TDDSetTest, RightsRefuseWhoeverAsksAndNothingIsWritten) {
    // setPermittedUpdateKinds refuses loudly instead: every route to a change, including typing
    // into a browsed row, throws MiravaError with refusalText for the missing kind.
    const struct {
        const char* path;
        TDDSet::UpdateKind needs;
        std::function<void(TDDSet&)> step;
    } paths[] = {
        {"edit", TDDSet::ukModify, [](TDDSet& ds) { ds.edit(); }},
        {"typing into a browsed row", TDDSet::ukModify, [](TDDSet& ds) { ds.setValue("ADI", "DEGISTI"); }},
        {"append", TDDSet::ukInsert, [](TDDSet& ds) { ds.append(); }},
        {"insert", TDDSet::ukInsert, [](TDDSet& ds) { ds.insert(); }},
        {"delete", TDDSet::ukDelete, [](TDDSet& ds) { ds.deleteRecord(); }},
    };
    const int all = TDDSet::ukModify | TDDSet::ukInsert | TDDSet::ukDelete;
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        auto members = uye();
        members->setPermittedUpdateKinds(all & ~p.needs);
        EXPECT_FALSE(members->allows(p.needs));
        try {
            p.step(*members);
            ADD_FAILURE() << "refused without a word";
        } catch (const MiravaError& e) {
            EXPECT_EQ(e.text(), TDDSet::refusalText(p.needs));
        }
        // After the refusal the dataset is still in Browse, post() has nothing to write, and the
        // table is unchanged.
        EXPECT_EQ(members->state(), TDDSet::State::Browse);
        EXPECT_TRUE(members->post());
        EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE UYEID = 41 AND ADI = 'AHMET'"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 1);
        // With the right the same step goes through.
        members->setPermittedUpdateKinds(all);
        EXPECT_NO_THROW(p.step(*members));
        members->cancel();
    }
}

TEST_P(TDDSetTest, AGridOpensOnlyTheCellsItsDatasetMayWrite) {
    auto members = uye();
    TDDSetModel model(*members);
    const QModelIndex name = model.index(0, members->fieldIndex("ADI"));
    // The model asks the dataset. With only ukInsert, a stored row's cells are not editable, and
    // setData fails without entering Edit.
    members->setPermittedUpdateKinds(TDDSet::ukInsert);
    EXPECT_FALSE(model.flags(name) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(name, "MEHMET"));
    EXPECT_EQ(members->state(), TDDSet::State::Browse);
    // A row being added takes what is typed, though stored rows may not change.
    ASSERT_TRUE(members->append());
    const QModelIndex added = model.index(members->recNo(), members->fieldIndex("ADI"));
    // An appended row's cells take input, and post writes it.
    EXPECT_TRUE(model.flags(added) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.setData(added, "YENI"));
    ASSERT_TRUE(members->post());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE ADI = 'YENI'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE ADI = 'MEHMET'"), 0);
}

TEST_P(TDDSetTest, CachedTransactionWritesAllOrNothingAndRetries) {
    // Master and detail share one cached transaction, so nothing is written until
    // transaction.Post().
    TDDTransaction transaction;
    transaction.CachedUpdates = true;
    auto members = uye();
    TDDSet notes(dm().DB());
    notes.eTableName = "NOTLAR";
    notes.eMasterDetayFilter = "UYEID=UYEID";
    notes.setMasterDataSet(members.get());
    ASSERT_TRUE(notes.open());
    members->setTransaction(&transaction);
    notes.setTransaction(&transaction);

    ASSERT_TRUE(members->edit());
    members->setValue("ADI", "DEGISTI");
    ASSERT_TRUE(members->post());
    ASSERT_TRUE(notes.append());
    notes.setValue("ACIKLAMA", "not");
    ASSERT_TRUE(notes.post());
    // The note takes UYEID 41 from its master when posted.
    EXPECT_EQ(notes.value("UYEID").toInt(), 41) << "the detail takes its master's key";
    ASSERT_TRUE(members->append());
    // Forty characters break the write on the server engine; on SQLite a trigger aborts any insert
    // instead.
    members->setValue("ADI", QString(40, 'X')); // too long for ADI on the shared server
    ASSERT_TRUE(members->post());
    if (engine() == DbEngine::SQLite) { // the embedded engine keeps long texts; break the write another way
        ASSERT_TRUE(dm().DB().run(
            "CREATE TRIGGER UYE_RED BEFORE INSERT ON UYE BEGIN SELECT RAISE(ABORT, 'reddedildi'); END"));
    }
    EXPECT_TRUE(transaction.HasUncommittedChanges());
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOTLAR"), 0);

    // The failed Post writes nothing, neither the note nor the earlier update, and every change
    // stays pending so it can be retried.
    EXPECT_FALSE(transaction.Post());
    EXPECT_FALSE(transaction.lastError().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOTLAR"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE ADI = 'DEGISTI'"), 0);
    EXPECT_TRUE(transaction.HasUncommittedChanges());

    // Mend the cause and post again: every pending change is written.
    if (engine() == DbEngine::SQLite) {
        ASSERT_TRUE(dm().DB().run("DROP TRIGGER UYE_RED"));
    } else {
        // Widens ADI so the 40 characters fit.
        ASSERT_TRUE(dm().DB().run("ALTER TABLE UYE ALTER COLUMN ADI TYPE VARCHAR(50)"));
    }
    ASSERT_TRUE(transaction.Post()) << transaction.lastError().toStdString();
    EXPECT_FALSE(transaction.HasUncommittedChanges());
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOTLAR WHERE UYEID = 41"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE ADI = 'DEGISTI'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 2);
}

TEST_P(TDDSetTest, CachedDeletesOfUnwrittenRowsNeverReachTheDatabase) {
    TDDTransaction transaction;
    transaction.CachedUpdates = true;
    auto members = uye();
    members->setTransaction(&transaction);
    // The appended row is deleted before any Post, so its insert and delete drop out of the queue.
    // Only the delete of stored row 41 reaches the table.
    ASSERT_TRUE(members->append());
    ASSERT_TRUE(members->post());
    ASSERT_TRUE(members->deleteRecord());
    members->first();
    ASSERT_TRUE(members->deleteRecord());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 1);
    ASSERT_TRUE(transaction.Post());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 0);
    // Cancel after a successful Post leaves no changes behind.
    transaction.Cancel();
    EXPECT_FALSE(transaction.HasChanges());
}

TEST_P(TDDSetTest, NewRecordsTakeTheLoginBranchWhenRequired) {
    // With eSubeZorunlu set, append fills SUBEID from the connection's eSUBEID, and '3' becomes 3.
    // Without it, SUBEID stays null, so row 41 and the last row make two nulls.
    dm().DB().eSUBEID = "3";
    auto members = uye();
    members->eSubeZorunlu = true;
    ASSERT_TRUE(members->append());
    EXPECT_EQ(members->value("SUBEID").toInt(), 3);
    members->setValue("SUBEID", QVariant());
    ASSERT_TRUE(members->post());
    EXPECT_EQ(count("SELECT SUBEID FROM UYE WHERE UYEID = 42"), 3)
        << "a cleared branch is filled again at post";
    members->eSubeZorunlu = false;
    ASSERT_TRUE(members->append());
    ASSERT_TRUE(members->post());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE SUBEID IS NULL"), 2);
}

TEST_P(TDDSetTest, MessagesAreTranslatedThroughTheSentenceDictionary) {
    ASSERT_TRUE(DatabaseMaintenance(dm()).applyModule(dm().DBSetup(), SetupCatalogTables::tables()));
    TDDSet ds(dm().DB());
    const QString text = "Kayıt silinemez";
    // Turkish text comes back unchanged, and LANGSENT stays empty.
    EXPECT_EQ(ds.DDSetExcStr(text), text) << "Turkish needs no dictionary";
    EXPECT_EQ(SQLLookup("SELECT COUNT(*) FROM LANGSENT", &dm().DBSetup()), "0");
    // With another user language, an unknown sentence is stored upper-cased in LANGSENT and
    // returned as it is. Once its LANGSENTD row for that language is marked translated, the
    // translation is returned and no second row is added.
    dm().DB().eUserLang = "EN";
    EXPECT_EQ(ds.DDSetExcStr(text), text) << "an unknown sentence is collected and shown as it is";
    EXPECT_EQ(SQLLookup("SELECT LANGSENT FROM LANGSENT", &dm().DBSetup()), text.toUpper());
    ASSERT_TRUE(
        dm().DBSetup().run("UPDATE LANGSENTD SET TRANSLATION = 'Record cannot be deleted', TRANSLATED = 1 "
                           "WHERE LANGCODE = 'EN'"));
    EXPECT_EQ(ds.DDSetExcStr(text), "Record cannot be deleted");
    EXPECT_EQ(SQLLookup("SELECT COUNT(*) FROM LANGSENTD", &dm().DBSetup()), "1");
}

TEST_P(TDDSetTest, RowFilterAppliesOnOpenAndIsRefusedInATransaction) {
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYE (UYEID, ADI) VALUES (50, 'BERK'), (51, 'AYLA')"));
    auto members = uye();
    // The row filter works on the client: two of the three names start with 'A'. Setting an empty
    // function removes the filter.
    members->setFilter([](const TDDSet& ds, int row) {
        return ds.value(row, ds.fieldIndex("ADI")).toString().startsWith('A');
    });
    EXPECT_EQ(members->recordCount(), 2);
    members->setFilter({});
    EXPECT_EQ(members->recordCount(), 3);
    TDDTransaction transaction;
    members->setTransaction(&transaction);
    try {
        // On a dataset in a transaction, setFilter throws, and no filter is left set.
        members->setFilter([](const TDDSet&, int) { return true; });
        FAIL() << "a filter on a transaction member must be refused";
    } catch (const MiravaError& e) {
        EXPECT_EQ(e.text(), "Transaction kullanıldığında filtre kullanılamaz.!");
    }
    EXPECT_FALSE(members->isFiltered());
}

TEST_P(TDDSetTest, DetailFollowsItsMaster) {
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYE (UYEID, ADI) VALUES (50, 'B')"));
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO NOTLAR (UYEID, ACIKLAMA) VALUES (41, 'a1'), (41, 'a2'), (50, 'b1')"));
    auto members = uye();
    TDDSet notes(dm().DB());
    notes.eTableName = "NOTLAR";
    // The filter '(UYEID = UYEID)' ties the detail's column to the master's column. Moving the
    // master to member 50 reloads the detail to its one note.
    notes.eMasterDetayFilter = "(UYEID = UYEID)";
    notes.setMasterDataSet(members.get());
    ASSERT_TRUE(notes.open());
    EXPECT_EQ(notes.recordCount(), 2);
    members->next();
    EXPECT_EQ(notes.recordCount(), 1);
    EXPECT_EQ(notes.value("ACIKLAMA").toString(), "b1");
}

TEST_P(TDDSetTest, DetailLinkTakesTheMastersValueAsItIs) {
    SchemaRepair repair(dm().DB());
    for (const TableDef& t : {TableDef{"GUNLER", {Int("GUNID"), Dt("TARIH"), Txt("ADI", 30)}},
                              TableDef{"GUNNOT", {Int("GUNNOTID"), Dt("TARIH"), Txt("ADI", 30)}}})
        ASSERT_TRUE(repair.createTableIfMissing(t)) << repair.lastError().toStdString();
    // The master's value is used as data whatever its type or text. A date link and a text link
    // containing a quote and SQL-like text each select exactly the one matching row.
    const QString quoted = QStringLiteral("O'Neil') OR (1=1");
    ASSERT_TRUE(dm().DB().run("INSERT INTO GUNLER VALUES (1, ?, ?), (2, ?, 'B')",
                              {QDate(2024, 3, 5), quoted, QDate(2024, 3, 6)}));
    ASSERT_TRUE(dm().DB().run("INSERT INTO GUNNOT VALUES (1, ?, ?), (2, ?, 'x'), (3, ?, 'y')",
                              {QDate(2024, 3, 5), quoted, QDate(2024, 3, 6), QDate(2024, 3, 6)}));
    TDDSet days(dm().DB());
    days.eTableName = "GUNLER";
    days.eOrder = "GUNID";
    ASSERT_TRUE(days.open());
    for (const char* link : {"TARIH=TARIH", "ADI=ADI"}) {
        SCOPED_TRACE(link);
        TDDSet notes(dm().DB());
        notes.eTableName = "GUNNOT";
        notes.eMasterDetayFilter = link;
        notes.setMasterDataSet(&days);
        days.first();
        ASSERT_TRUE(notes.open()) << notes.lastError().toStdString();
        ASSERT_EQ(notes.recordCount(), 1);
        EXPECT_EQ(notes.value("ADI").toString(), quoted);
    }
}

TEST_P(TDDSetTest, RepairAddsMissingColumnsAndWidensNarrowOnes) {
    ASSERT_TRUE(dm().DB().run("CREATE TABLE ESKI (ESKIID INTEGER, ADI VARCHAR(10))"));
    TDDSet ds(dm().DB());
    ds.eTableName = "ESKI";
    ds.declaredFields = {Int("ESKIID"), Txt("ADI", 40), Txt("YENIALAN", 20), Dt("TARIH")};
    // OpenFix and AlterTable add the declared columns that are missing and widen ADI from 10 to
    // 40, so a 40-character name posts.
    EXPECT_TRUE(ds.OpenFix());
    ds.close();
    ds.AlterTable();
    EXPECT_TRUE(ds.hasField("YENIALAN"));
    EXPECT_TRUE(ds.hasField("TARIH"));
    ASSERT_TRUE(ds.append());
    ds.setValue("ADI", QString(40, 'a'));
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    // A declared column shorter than the table's is left alone.
    ds.declaredFields = {Txt("ADI", 5)};
    // ModifyTable with a narrower declaration keeps the wider column, so 40 characters still fit.
    ds.ModifyTable();
    ASSERT_TRUE(ds.append());
    ds.setValue("ADI", QString(40, 'b'));
    EXPECT_TRUE(ds.post()) << ds.lastError().toStdString();
}

TEST_P(TDDSetTest, RefreshCloneAndChangeState) {
    auto members = uye();
    // The table is changed behind the dataset's back. The dataset shows the old name until
    // RefreshRecord, and Clone then copies the refreshed rows.
    ASSERT_TRUE(dm().DB().run("UPDATE UYE SET ADI = 'DISARIDAN' WHERE UYEID = 41"));
    EXPECT_EQ(members->value("ADI").toString(), "AHMET");
    ASSERT_TRUE(members->RefreshRecord());
    EXPECT_EQ(members->value("ADI").toString(), "DISARIDAN");
    auto copy = members->Clone();
    EXPECT_EQ(copy->recordCount(), 1);
    EXPECT_EQ(copy->value("ADI").toString(), "DISARIDAN");
    EXPECT_FALSE(members->HasChanges());
    // HasChanges is true from edit until cancel, and cancel restores the refreshed value.
    ASSERT_TRUE(members->edit());
    EXPECT_TRUE(members->HasChanges());
    members->setValue("ADI", "VAZGEC");
    members->cancel();
    EXPECT_EQ(members->value("ADI").toString(), "DISARIDAN");
    EXPECT_FALSE(members->HasChanges());
    EXPECT_TRUE(members->CloseOpen());
}

TEST_P(TDDSetTest, ColumnDefaultsFillNewRecords) {
    ASSERT_TRUE(
        dm().DB().run("CREATE TABLE VARSAY (VARSAYID INTEGER, DURUM VARCHAR(10) DEFAULT 'YENI', ADET INTEGER "
                      "DEFAULT 3, ZAMAN " +
                      dm().DB().dialect().columnType(ColumnKind::DateTime) + " DEFAULT CURRENT_TIMESTAMP)"));
    TDDSet ds(dm().DB());
    ds.eTableName = "VARSAY";
    // With eInitDefaultValues, append fills columns from their DEFAULT clauses, including
    // CURRENT_TIMESTAMP.
    ds.eInitDefaultValues = true;
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.append());
    EXPECT_EQ(ds.value("DURUM").toString(), "YENI");
    EXPECT_EQ(ds.value("ADET").toInt(), 3);
    EXPECT_TRUE(ds.value("ZAMAN").toDateTime().isValid());
}

TEST_P(TDDSetTest, UniqueIdKeysAreMadeByTheEngineForEveryNewRow) {
    SchemaRepair repair(dm().DB());
    ASSERT_TRUE(repair.createTableIfMissing({"PAKET", {Guid("PAKETID"), Txt("ADI", 20)}}))
        << repair.lastError().toStdString();
    TDDSet ds(dm().DB());
    ds.eTableName = "PAKET";
    // Guid columns get a version-4 UUID for each row, whether the row comes through the dataset or
    // through a plain INSERT.
    ds.eInitDefaultValues = true;
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    for (const char* name : {"A", "B"}) {
        ASSERT_TRUE(ds.append());
        ds.setValue("ADI", name);
        ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    }
    ASSERT_TRUE(dm().DB().run("INSERT INTO PAKET (ADI) VALUES ('C')"));
    QueryResult rows;
    // DISTINCT returning three rows shows that the three keys differ.
    ASSERT_TRUE(dm().DB().run("SELECT DISTINCT PAKETID FROM PAKET", {}, &rows));
    ASSERT_EQ(rows.rowCount(), 3);
    const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    for (int r = 0; r < rows.rowCount(); ++r)
        EXPECT_TRUE(uuid.match(rows.value(r, 0).toString()).hasMatch())
            << rows.value(r, 0).toString().toStdString();
}

TEST_P(TDDSetTest, ModelShowsAndEditsTheDataset) {
    auto members = uye();
    TDDSetModel model(*members);
    // The caption replaces the header. Floats are shown with a comma and two decimals.
    model.setCaption("ADI", "Adı");
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.headerData(members->fieldIndex("ADI"), Qt::Horizontal).toString(), "Adı");
    const QModelIndex name = model.index(0, members->fieldIndex("ADI"));
    EXPECT_EQ(model.data(name).toString(), "AHMET");
    EXPECT_EQ(model.data(model.index(0, members->fieldIndex("TUTAR"))).toString(), "10,00");
    // setData on a browsed row puts the dataset in Edit, and the model's row count follows append
    // and cancel.
    ASSERT_TRUE(model.setData(name, "MEHMET"));
    EXPECT_EQ(members->state(), TDDSet::State::Edit);
    ASSERT_TRUE(members->post());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE ADI = 'MEHMET'"), 1);
    ASSERT_TRUE(members->append());
    EXPECT_EQ(model.rowCount(), 2);
    members->cancel();
    EXPECT_EQ(model.rowCount(), 1);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(TDDSetTest);

namespace {

TEST(ChangeLogSecrecy, PasswordsCardSecretsAndBlobsNeverReachTheLog) {
    // isLoggedField hides SIFRESI in either case. In UYEKREDIKARTI it hides the card number, CVV,
    // holder and expiry, but not the bank name, and a KARTNO elsewhere is logged. Every blob and
    // memo column is hidden.
    const struct {
        const char* table;
        const char* field;
        ColumnKind kind;
        bool logged;
    } cases[] = {
        {"USER", "SIFRESI", ColumnKind::Text, false},
        {"UYEKART", "sifresi", ColumnKind::Text, false},
        {"UYEKREDIKARTI", "KARTNO", ColumnKind::Text, false},
        {"UYEKREDIKARTI", "KARTCVV2", ColumnKind::Text, false},
        {"UYEKREDIKARTI", "KARTSAHIBI", ColumnKind::Text, false},
        {"UYEKREDIKARTI", "KARTSONKULLANMA", ColumnKind::Text, false},
        {"UYEKREDIKARTI", "BANKAADI", ColumnKind::Text, true},
        {"UYEKART", "KARTNO", ColumnKind::Text, true},
        {"UYEFOTO", "FOTO", ColumnKind::Blob, false},
        {"UYENOTLAR", "NOTLAR", ColumnKind::Memo, false},
        {"UYEKART", "ADI", ColumnKind::Text, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.field);
        ColumnInfo field;
        field.name = c.field;
        field.kind = c.kind;
        EXPECT_EQ(ChangeLogWriter::isLoggedField(c.table, field), c.logged);
    }
    // isLoggedTable leaves QFO4_REZKREDIKARTI out entirely, while UYEKART is logged.
    EXPECT_FALSE(ChangeLogWriter::isLoggedTable("QFO4_REZKREDIKARTI"));
    EXPECT_TRUE(ChangeLogWriter::isLoggedTable("UYEKART"));
}

} // namespace
