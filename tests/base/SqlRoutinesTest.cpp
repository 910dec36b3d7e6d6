/*
 * Checks the SQL helper routines that run statements on the data module's connection and report
 * failures. The fixture creates a two-row UYE table and clears scripted messages, so each test can
 * assert on exactly the boxes it causes. Results are read back through queries held by dm().sql():
 * ExecSQL leaves a SELECT in generalQuery, and SQLHasRows leaves its row in reportQuery. Failures
 * are shown in an error box and written to the error log according to the Error Handling settings
 * instead of being thrown; RaiseError alone throws while boxes are enabled.
 */
#include "datamodule/SqlRoutines.h"
#include "foundation/IniFile.h"
#include "foundation/MiravaError.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

// SELECT is recognised in any case after at most three leading whitespace characters, counting \r
// and \n. Four blanks, a WITH clause, or a SELECT nested inside another statement all count as a
// command, and an empty string is not a select.
TEST(SqlRoutinesSelectRule, SelectMayFollowUpToThreeLeadingBlanks) {
    const struct {
        const char* sql;
        bool select;
    } cases[] = {
        {"SELECT 1", true},
        {"   SELECT 1", true},
        {"  SELECT 1", true},
        {"\nSELECT 1", true},
        {" \r\nSELECT 1", true},
        {"    SELECT 1", false},
        {"select * from CONFIG", true},
        {"WITH x AS (SELECT 1) SELECT * FROM x", false},
        {"IF EXISTS (SELECT 1) DELETE FROM CONFIG", false},
        {"UPDATE CONFIG SET VALUESTR = (SELECT 1)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(SqlRoutines::IsSelect(QString::fromLatin1(c.sql)), c.select);
    }
}

class SqlRoutinesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The second member's BAKIYE is null, which the empty-results test expects to read back as
        // 0.0.
        ASSERT_TRUE(dm().DB().run("CREATE TABLE UYE (UYEID INTEGER, ADI VARCHAR(50), BAKIYE FLOAT)"));
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYE VALUES (1, 'AHMET', 10.5), (2, 'ŞULE', NULL)"));
        // Drops anything the setup produced, so each test sees only its own boxes.
        messages().clear();
    }
};

TEST_P(SqlRoutinesTest, SelectResultsStayOpenForTheCaller) {
    // ExecSQL keeps a SELECT's rows in generalQuery, and field lookup there ignores the case of
    // the column name: adi finds ADI.
    ASSERT_TRUE(ExecSQL("SELECT UYEID, ADI FROM UYE ORDER BY UYEID"));
    QueryResult& rows = dm().sql().generalQuery();
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.field("adi").toString(), "AHMET");
    // SQLHasRows leaves its result in reportQuery, separate from generalQuery.
    ASSERT_TRUE(SQLHasRows("SELECT ADI FROM UYE WHERE UYEID = 2"));
    EXPECT_EQ(dm().sql().reportQuery().field("ADI").toString(), "ŞULE");
    EXPECT_EQ(SQLLookup("SELECT ADI FROM UYE WHERE UYEID = 1"), "AHMET");
    EXPECT_EQ(SQLLookupInt("SELECT COUNT(*) FROM UYE"), 2);
    EXPECT_DOUBLE_EQ(SQLLookupFloat("SELECT BAKIYE FROM UYE WHERE UYEID = 1"), 10.5);
    // OpenSQL fills a result owned by the caller instead of a shared one.
    QueryResult own;
    EXPECT_TRUE(OpenSQL(own, "SELECT * FROM UYE"));
    EXPECT_EQ(own.rowCount(), 2);
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_P(SqlRoutinesTest, BoundValuesReachTheDatabaseUnchanged) {
    // The text holds quotes, a semicolon and a comment marker. Because every routine binds it as a
    // parameter, it is stored and matched exactly, and the table ends with three rows.
    const QString hostile = QStringLiteral("O'Neil \"Şule\"'); DROP TABLE UYE; --");
    ASSERT_TRUE(ExecSQL("INSERT INTO UYE (UYEID, ADI, BAKIYE) VALUES (?, ?, ?)", {3, hostile, 2.5}));
    EXPECT_EQ(SQLLookup("SELECT ADI FROM UYE WHERE UYEID = ?", {3}), hostile);
    EXPECT_EQ(SQLLookupInt("SELECT UYEID FROM UYE WHERE ADI = ?", {hostile}), 3);
    EXPECT_DOUBLE_EQ(SQLLookupFloat("SELECT BAKIYE FROM UYE WHERE ADI = ?", {hostile}), 2.5);
    ASSERT_TRUE(SQLHasRows("SELECT ADI FROM UYE WHERE ADI = ?", {hostile}));
    EXPECT_EQ(dm().sql().reportQuery().field("ADI").toString(), hostile);
    ASSERT_TRUE(ExecSQL("SELECT UYEID FROM UYE WHERE ADI = ?", {hostile}));
    EXPECT_EQ(dm().sql().generalQuery().rowCount(), 1);
    QueryResult own;
    ASSERT_TRUE(OpenSQL(own, "SELECT ADI FROM UYE WHERE ADI = ?", {hostile}));
    EXPECT_EQ(own.field("ADI").toString(), hostile);
    // The other connection takes its values the same way.
    EXPECT_EQ(SQLLookup("SELECT CAST(? AS VARCHAR(100))", {hostile}, &dm().DBSetup()), hostile);
    // Appending a quote to the new value shows that binding holds in both the SET and the WHERE of
    // one UPDATE.
    ASSERT_TRUE(ExecSQL("UPDATE UYE SET ADI = ? WHERE ADI = ?", {hostile + "'", hostile}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 3);
    EXPECT_EQ(SQLLookup("SELECT ADI FROM UYE WHERE UYEID = ?", {3}), hostile + "'");
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_P(SqlRoutinesTest, EmptyResultsAreQuiet) {
    // No row and a null value give the same empty results: an empty string, 0 or 0.0, false from
    // SQLHasRows and OpenSQL, and no message box.
    EXPECT_FALSE(SQLHasRows("SELECT * FROM UYE WHERE 1 = 0"));
    EXPECT_EQ(SQLLookup("SELECT ADI FROM UYE WHERE 1 = 0"), "");
    EXPECT_EQ(SQLLookupInt("SELECT UYEID FROM UYE WHERE 1 = 0"), 0);
    EXPECT_DOUBLE_EQ(SQLLookupFloat("SELECT BAKIYE FROM UYE WHERE UYEID = 2"), 0.0);
    QueryResult own;
    EXPECT_FALSE(OpenSQL(own, "SELECT * FROM UYE WHERE 1 = 0"));
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_P(SqlRoutinesTest, CommandsReportAffectedRows) {
    // ExecCommand returns the number of affected rows, 2 here because both members are updated.
    // ExecSQL on a command reports only success.
    EXPECT_EQ(ExecCommand("UPDATE UYE SET BAKIYE = 0"), 2);
    EXPECT_TRUE(ExecSQL("DELETE FROM UYE WHERE UYEID = 2"));
    EXPECT_EQ(SQLLookupInt("SELECT COUNT(*) FROM UYE"), 1);
}

// Each failing route must show exactly one error box, and the same text must appear in the error
// log. A failing SELECT's message starts with the query prefix, a failing command's message ends
// with the statement, and SQLLookup's starts with DB.
TEST_P(SqlRoutinesTest, ErrorsAreReportedAndLoggedNeverThrown) {
    const struct {
        const char* name;
        std::function<bool()> call;
        const char* shownStart; // what the error box starts with
        const char* shownEnd;
    } routes[] = {
        {"failing SELECT", [] { return ExecSQL("SELECT NOPE FROM UYE"); }, "Query Calismadi : ", ""},
        {"failing command", [] { return ExecSQL("UPDATE NOSUCHTABLE SET A = 1"); }, "",
         " UPDATE NOSUCHTABLE SET A = 1"},
        {"failing ExecCommand", [] { return ExecCommand("DELETE FROM NOSUCHTABLE") != 0; }, "",
         " DELETE FROM NOSUCHTABLE"},
        {"failing SQLLookup", [] { return !SQLLookup("SELECT NOPE FROM UYE").isEmpty(); }, "DB : ", ""},
        {"failing SQLHasRows", [] { return SQLHasRows("SELECT NOPE FROM UYE"); }, "Query Calismadi : ", ""},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        messages().clear();
        EXPECT_FALSE(route.call());
        const QStringList errors = messages().texts(ScriptedMessageService::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(QString::fromUtf8(route.shownStart))) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].endsWith(QString::fromUtf8(route.shownEnd))) << errors[0].toStdString();
        EXPECT_TRUE(errorLogText().contains(errors[0]));
    }
    // The two routines that show the box directly still return their empty value.
    messages().clear();
    EXPECT_EQ(SQLLookupInt("SELECT NOPE FROM UYE"), 0);
    EXPECT_DOUBLE_EQ(SQLLookupFloat("SELECT NOPE FROM UYE"), 0.0);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error).size(), 2);
}

TEST_P(SqlRoutinesTest, ErrorHandlingSettingsChooseBoxAndLog) {
    // With the show flag at 0 the box is suppressed but the log is still written. The flag stays
    // set, so the second statement runs with both the box and the log turned off.
    WriteParam("Error Handling", "Error Mesajlarini Goster", "0");
    EXPECT_FALSE(ExecSQL("DELETE FROM NOSUCHTABLE"));
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).isEmpty());
    EXPECT_TRUE(errorLogText().contains("DELETE FROM NOSUCHTABLE"));
    WriteParam("Error Handling", "Error Mesajlarini Kaydet", "0");
    EXPECT_FALSE(ExecSQL("DELETE FROM OTHERMISSING"));
    EXPECT_FALSE(errorLogText().contains("OTHERMISSING"));
}

TEST_P(SqlRoutinesTest, QuietRoutineTracesFailingCommandsOnly) {
    // ExecSQLQuiet never shows a box. With tracing on, only the failing command reaches
    // errorLines, not the failing SELECT, and its line ends with the statement after a break.
    dm().trace().setEnabled(true);
    EXPECT_FALSE(ExecSQLQuiet("SELECT NOPE FROM UYE"));
    EXPECT_FALSE(ExecSQLQuiet("DELETE FROM NOSUCHTABLE"));
    EXPECT_TRUE(messages().shown().isEmpty());
    ASSERT_EQ(dm().trace().errorLines().size(), 1);
    EXPECT_TRUE(dm().trace().errorLines()[0].contains("***********************          Hata : "));
    EXPECT_TRUE(dm().trace().errorLines()[0].endsWith("\nDELETE FROM NOSUCHTABLE"));
}

TEST_P(SqlRoutinesTest, RaiseErrorThrowsOrLogsByTheSetting) {
    // While boxes are on, RaiseError throws MiravaError. With them off it only writes to the log
    // and returns.
    EXPECT_THROW(RaiseError("Kayıt bulunamadı"), MiravaError);
    WriteParam("Error Handling", "Error Mesajlarini Goster", "0");
    EXPECT_NO_THROW(RaiseError("Kayıt bulunamadı 2"));
    EXPECT_TRUE(errorLogText().contains("Kayıt bulunamadı 2"));
}

TEST_P(SqlRoutinesTest, LostConnectionIsClosedAndTheNextUseReconnects) {
    // On PostgreSQL a second workstation ends this session's backend by pid. The next statement
    // fails with one box, and a new backend with a different pid serves the following lookup.
    if (engine() == DbEngine::PostgreSQL) {
        // A separate message service keeps the second workstation's boxes out of this test's
        // counts.
        ScriptedMessageService quiet;
        auto other = openWorkstation("DESK2", &quiet);
        const int pid = SQLLookupInt("SELECT pg_backend_pid()");
        ASSERT_TRUE(other->DB().run(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)));
        // The statement that meets the dead session fails, says so, and closes the connection.
        EXPECT_FALSE(ExecSQL("SELECT * FROM UYE"));
        EXPECT_EQ(messages().texts(ScriptedMessageService::Error).size(), 1);
        EXPECT_NE(SQLLookupInt("SELECT pg_backend_pid()"), pid);
    } else {
        // The embedded file has no server to lose; a connection closed under the program is the same case.
        dm().DB().database().close();
    }
    // On either engine the next ExecSQL must reopen the connection without any box and read both
    // rows.
    messages().clear();
    EXPECT_TRUE(ExecSQL("SELECT * FROM UYE"));
    EXPECT_EQ(dm().sql().generalQuery().rowCount(), 2);
    EXPECT_TRUE(dm().DB().isOpen());
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_P(SqlRoutinesTest, StatementsAreTracedWhenTheTraceIsOn) {
    // Tracing starts off, so SELECT 1 is not recorded. Once tracing is on, the first line ends
    // with the statement after a " : " separator.
    EXPECT_TRUE(ExecSQL("SELECT 1"));
    EXPECT_TRUE(dm().trace().lines().isEmpty());
    dm().trace().setEnabled(true);
    EXPECT_TRUE(ExecSQL("SELECT 2"));
    ASSERT_FALSE(dm().trace().lines().isEmpty());
    EXPECT_TRUE(dm().trace().lines().first().endsWith(" : SELECT 2"));
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(SqlRoutinesTest);
