/*
 * Runs the command-line program as a separate process through ProgramRun and checks its exit
 * status, standard output and error text. The cases expect 0 on success, 2 for usage errors and 1
 * for runtime failures, the last with a single error line. The help and home tests need no
 * database. The CommandLineTest cases pass the fixture's home with --home, so the child process
 * and the test's dm() share one database, and the test queries that database afterwards to see the
 * effects.
 */
#include "support/DbTest.h"
#include "support/ProgramRun.h"
#include "support/XlsxReader.h"

#include <QDir>

using namespace mirava;
using namespace mirava::test;

namespace {

// Gives the tests a short call. Input defaults to empty.
ProgramRun mirava(const QStringList& args, const QByteArray& input = {}) {
    return ProgramRun::mirava(args, input);
}

TEST(CommandLineHelp, HelpAndUsageErrorsNeedNoDatabase) {
    const struct {
        QStringList args;
        int status;
        const char* inOut;
        const char* inErr;
    } cases[] = {
        {{"--help"}, 0, "Usage: mirava", ""},
        {{"param", "--help"}, 0, "mirava param get SECTION KEY [DEFAULT]", ""},
        {{"sql", "--help"}, 0, "mirava sql STATEMENT", ""},
        {{"--bogus"}, 2, "", "unknown option --bogus"},
        {{"frobnicate"}, 2, "", "unknown command frobnicate"},
        {{"--home"}, 2, "", "--home needs a folder"},
    };
    // Each expected text only has to be contained. An empty expectation is contained in any
    // output, so "" leaves that stream unchecked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun r = mirava(c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.inOut))) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.inErr))) << r.err.toStdString();
    }
}

TEST(CommandLineHome, AFreshHomeIsCreatedAndRunsEmbedded) {
    QTemporaryDir parent;
    // The folder does not exist yet and has a space in its name, so the program must create it and
    // handle the space.
    const QString home = parent.path() + "/yeni ev";
    const ProgramRun r = mirava({"--home", home, "param", "get", "Sistem", "Log Tutma Aktif"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // A fresh home starts with this setting stored as 1.
    EXPECT_EQ(r.out, "1\n");
    // First use creates the embedded database file, the working folders and the settings file.
    for (const char* sub : {"DB/MIRAVA.db", "Errors", "Tnm", "EXPORT", "Database.Ini"})
        EXPECT_TRUE(QFileInfo::exists(home + "/" + sub)) << sub;
    // The environment variable names the folder when no option does.
    qputenv("MIRAVA_HOME", QFile::encodeName(home));
    const ProgramRun viaEnv = mirava({"param", "get", "Sistem", "Log Tutma Aktif"});
    // Unset straight after the run so later tests in the same process are not redirected.
    qunsetenv("MIRAVA_HOME");
    EXPECT_EQ(viaEnv.out, "1\n") << viaEnv.err.toStdString();
}

class CommandLineTest : public DbTest {};

TEST_P(CommandLineTest, ParamGetAndSetWorkOnTheConfiguredDatabase) {
    // Quotes and non-ASCII letters in both key and value must survive the argument list and the
    // database unchanged.
    const ProgramRun set = mirava({"--home", home(), "param", "set", "Test", "Müşteri'nin Adı", "Ayşe'nin"});
    ASSERT_EQ(set.status, 0) << set.err.toStdString();
    EXPECT_EQ(ReadParam("Test", "Müşteri'nin Adı"), "Ayşe'nin");
    EXPECT_EQ(mirava({"--home", home(), "param", "get", "Test", "Müşteri'nin Adı"}).out, "Ayşe'nin\n");
    // With a default a new key is stored once; without one an unknown key is refused and not stored.
    EXPECT_EQ(mirava({"--home", home(), "param", "get", "Test", "Yeni", "5"}).out, "5\n");
    // A count of 1 shows the default was stored as a new row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONFIG WHERE KEYNAME = 'Yeni'"), 1);
    const ProgramRun unknown = mirava({"--home", home(), "param", "get", "Test", "Bilinmeyen"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains("is not set"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONFIG WHERE KEYNAME = 'Bilinmeyen'"), 0);
    // Leaving out the key is a usage error, status 2, and not a lookup failure.
    EXPECT_EQ(mirava({"--home", home(), "param", "get", "Test"}).status, 2);
}

TEST_P(CommandLineTest, SqlPrintsRowsOrTheAffectedCount) {
    ASSERT_TRUE(dm().DB().run("CREATE TABLE UYE (UYEID INTEGER, ADI VARCHAR(50))"));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYE VALUES (1, 'ŞULE'), (22, NULL)"));
    const ProgramRun select = mirava({"--home", home(), "sql", "SELECT UYEID, ADI FROM UYE ORDER BY UYEID"});
    ASSERT_EQ(select.status, 0) << select.err.toStdString();
    // Only the header's words are compared. Whitespace is collapsed and case raised because
    // engines may report column names in a different case. The second line, index 1, is skipped.
    EXPECT_EQ(select.out.section('\n', 0, 0).simplified().toUpper(), "UYEID ADI");
    EXPECT_EQ(select.out.section('\n', 2, 2), "1      ŞULE");
    EXPECT_EQ(select.out.section('\n', 3, 3), "22     NULL");
    // Select output ends with the row count, while statements that change data print the affected
    // count instead.
    EXPECT_TRUE(select.out.endsWith("(2 rows)\n"));
    const ProgramRun update = mirava({"--home", home(), "sql", "UPDATE UYE SET ADI = 'X'"});
    EXPECT_EQ(update.out, "2 rows affected\n");
    const ProgramRun bad = mirava({"--home", home(), "sql", "SELECT NOPE FROM UYE"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.startsWith("mirava: ")) << bad.err.toStdString();
    // A failed statement yields exactly one prefixed error line.
    EXPECT_EQ(bad.err.count('\n'), 1);
}

TEST_P(CommandLineTest, MaintainBuildsTheCatalogueAndDbListsTheDatabases) {
    const ProgramRun maintain = mirava({"--home", home(), "maintain"});
    ASSERT_EQ(maintain.status, 0) << maintain.err.toStdString();
    // Progress lines are numbered out of nine steps, and the run ends with "done".
    EXPECT_TRUE(maintain.out.startsWith("[1/9] ")) << maintain.out.toStdString();
    EXPECT_TRUE(maintain.out.endsWith("done\n"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE_AYSONU"), 1213);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRGUN"), 8);
    const ProgramRun list = mirava({"--home", home(), "db", "list"});
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    // The database name expected in the list depends on the engine.
    EXPECT_TRUE(list.out.split('\n').contains(engine() == DbEngine::PostgreSQL ? dm().DB().databaseName()
                                                                               : QStringLiteral("TEST")))
        << list.out.toStdString();
    // A name with a space and non-ASCII letters is refused with status 1.
    EXPECT_EQ(mirava({"--home", home(), "db", "create", "kötü ad"}).status, 1);
}

TEST_P(CommandLineTest, ExportWritesAQueryToXlsxOrCsvAndNeverChangesData) {
    ASSERT_TRUE(dm().DB().run("CREATE TABLE UYE (UYEID INTEGER, ADI VARCHAR(50), BTARIH " +
                              dm().DB().dialect().columnType(ColumnKind::DateTime) + ", BAKIYE FLOAT)"));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYE VALUES (?, ?, ?, ?)",
                              {1, "Şule", QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 1234.5}));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYE VALUES (2, NULL, NULL, NULL)"));
    QTemporaryDir out;
    const QString select = QStringLiteral("SELECT UYEID, ADI, BTARIH, BAKIYE FROM UYE ORDER BY UYEID");
    const ProgramRun xlsx = mirava({"--home", home(), "export", "--sql", select, "--xlsx",
                                    out.filePath("u.xlsx"), "--title", "Üye Listesi"});
    ASSERT_EQ(xlsx.status, 0) << xlsx.err.toStdString();
    EXPECT_EQ(xlsx.out, out.filePath("u.xlsx") + "\n(2 rows)\n");
    const XlsxReader x(out.filePath("u.xlsx"));
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    EXPECT_EQ(x.sheetNames(), QStringList{"Üye Listesi"});
    // The sheet layout is a fixed label in A1, the title in A3 merged across the four result
    // columns, the headers on row 5 and the data from row 6.
    EXPECT_EQ(x.value("A1"), "Mirava");
    EXPECT_EQ(x.value("A3"), "Üye Listesi");
    EXPECT_EQ(x.mergedRanges(), QStringList{"A3:D3"});
    EXPECT_EQ(x.value("B5").toUpper(), "ADI");
    EXPECT_EQ(x.value("B6"), "Şule");
    // The date is written as a spreadsheet day serial with a day.month.year format.
    EXPECT_EQ(x.value("C6"), "45356");
    EXPECT_EQ(x.numberFormat("C6"), "dd.mm.yyyy");
    EXPECT_EQ(x.value("D6"), "1234.5");
    // NULL values leave their cells empty, so row 7 holds nothing.
    EXPECT_FALSE(x.hasValue("B7"));

    const ProgramRun csv =
        mirava({"--home", home(), "export", "--sql", select, "--csv", out.filePath("u.csv")});
    ASSERT_EQ(csv.status, 0) << csv.err.toStdString();
    QFile file(out.filePath("u.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Drops the first three bytes, then raises case so the header's case does not matter. Rows end
    // in CRLF.
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).toUpper().split("\r\n");
    EXPECT_EQ(lines.value(0), "\"UYEID\";\"ADI\";\"BTARIH\";\"BAKIYE\";");
    // Fields are quoted and each is followed by a semicolon. Dates read day.month.year, and 1234.5
    // becomes "1.234,50" with a dot for thousands, a comma for decimals and two places.
    EXPECT_EQ(lines.value(1), "\"1\";\"ŞULE\";\"05.03.2024\";\"1.234,50\";");
    EXPECT_EQ(lines.value(2), "\"2\";\"\";\"\";\"\";");

    const struct {
        QStringList args;
        int status;
    } failures[] = {
        {{"--sql", select}, 2},
        {{"--sql", select, "--xlsx", out.filePath("a.xlsx"), "--csv", out.filePath("a.csv")}, 2},
        {{"--sql", select, "--xlsx"}, 2},
        {{"--sql", "SELECT NOPE FROM UYE", "--csv", out.filePath("b.csv")}, 1},
        {{"--sql", "DELETE FROM UYE", "--csv", out.filePath("c.csv")}, 1},
        {{"--sql", select, "--xlsx", out.filePath("yok/d.xlsx")}, 1},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.args.join(' ').toStdString());
        const ProgramRun r = mirava(QStringList{"--home", home(), "export"} + f.args);
        EXPECT_EQ(r.status, f.status);
        EXPECT_TRUE(r.err.startsWith("mirava: ")) << r.err.toStdString();
        if (f.status == 1) {
            EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        }
    }
    // The DELETE case must not have run, and only u.xlsx and u.csv may exist, so no failed case
    // left a file behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 2);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 2);
}

TEST_P(CommandLineTest, AnUnreachableDatabaseFailsWithAReason) {
    QTemporaryDir broken;
    QFile ini(broken.path() + "/Database.Ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The settings point at a server that cannot be reached, or at a file under /proc where no
    // database can be made.
    ini.write(engine() == DbEngine::PostgreSQL
                  ? "[Database]\r\nSQL Server 2000=1\r\n[SQL Server Params]\r\nServer Name=/nonexistent:1\r\n"
                    "Login Name=x\r\nDatabase Name=SPA\r\n"
                  : "[Fitness]\r\nVeri Tabanı Dosyası=/proc/mirava/nope.db\r\n");
    ini.close();
    const ProgramRun r = mirava({"--home", broken.path(), "param", "get", "Sistem", "Log Tutma Aktif"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith("mirava: cannot open the database")) << r.err.toStdString();
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(CommandLineTest);
