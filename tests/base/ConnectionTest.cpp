/*
 * Tests connection settings in three layers. Pure tests build and parse connection strings.
 * DatabaseSettingsTest creates a TFSDM over an empty temporary home and checks what it reads from
 * and writes back to Database.Ini. ConnectionTest uses the live fixture on both engines to check
 * the reported application name, how the password is kept out of traces, messages and files, and
 * the second setup-catalogue connection.
 */
#include "data/ConnectionString.h"
#include "data/DatabaseSettings.h"
#include "datamodule/TFSDM.h"
#include "foundation/IniFile.h"
#include "support/DbTest.h"

#include <QFile>
#include <QTemporaryDir>

using namespace mirava;
using namespace mirava::test;

namespace {

TEST(ConnectionStringRules, BuildKeepsItsShapeAndIsEmptyWhenAPartIsMissing) {
    const struct {
        const char* name;
        const char* server;
        const char* login;
        const char* password;
        const char* catalog;
        const char* expected;
    } cases[] = {
        {"with password", "db1:5433", "spa", "s3cret", "SPA",
         "Provider=PostgreSQL;User ID=spa;Password=s3cret;Persist Security Info=True;Initial "
         "Catalog=SPA;Data "
         "Source=db1:5433"},
        {"empty password", "db1", "spa", "", "SPA",
         "Provider=PostgreSQL;User ID=spa;Persist Security Info=False;Initial Catalog=SPA;Data Source=db1"},
        {"password with ; and quote", "db1", "spa", "a;b\"c", "SPA",
         "Provider=PostgreSQL;User ID=spa;Password=\"a;b\"\"c\";Persist Security Info=True;Initial "
         "Catalog=SPA;Data Source=db1"},
        {"no server", "", "spa", "x", "SPA", ""},
        {"no login", "db1", "", "x", "SPA", ""},
        {"no catalog", "db1", "spa", "x", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseSettings s;
        s.sharedServer = true;
        s.serverName = c.server;
        s.loginName = c.login;
        s.password = c.password;
        // An empty server, login or catalog yields an empty string, while the password is
        // optional. With a password, Persist Security Info is True. Without one it is False and
        // Password is omitted. A password containing ; or " is quoted with inner quotes doubled,
        // so a;b"c becomes "a;b""c".
        const QString built = BuildConnectionString(s, c.catalog);
        EXPECT_EQ(built, QString::fromUtf8(c.expected));
        if (!built.isEmpty()) {
            const ConnectionString parsed =
                ConnectionString::parse(built + ";Application Name = Mirava SPA 1.0 pc\\ali");
            EXPECT_EQ(parsed.engine(), DbEngine::PostgreSQL);
            EXPECT_EQ(parsed.value("password"), QString::fromUtf8(c.password));
            EXPECT_EQ(parsed.value("Application Name"), "Mirava SPA 1.0 pc\\ali");
            // For an empty password the search text is \x01, which never appears, so the check
            // cannot rest on an empty string.
            EXPECT_FALSE(parsed.masked().contains(c.password[0] ? c.password : "\x01"));
        }
    }
}

TEST(ConnectionStringRules, EngineFollowsTheProvider) {
    // A provider other than SQLite is treated as PostgreSQL.
    EXPECT_EQ(ConnectionString::parse("Provider=SQLOLEDB;Data Source=x").engine(), DbEngine::PostgreSQL);
    EXPECT_EQ(ConnectionString::parse(FileConnectionString("/data/DB/MIRAVA.db")).engine(), DbEngine::SQLite);
    // A semicolon inside the file path must survive the round trip.
    EXPECT_EQ(ConnectionString::parse(FileConnectionString("/data/My;DB/M.db")).value("Data Source"),
              "/data/My;DB/M.db");
}

class DatabaseSettingsTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    // An unopened file gives an empty text.
    QString iniText() {
        QFile f(home.path() + "/Database.Ini");
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    void writeIni(const QStringList& lines) {
        QFile f(home.path() + "/Database.Ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join("\r\n").toUtf8());
    }
};

TEST_F(DatabaseSettingsTest, AFolderWithoutIniRunsOnTheEmbeddedFile) {
    TFSDM dm(home.path());
    // A missing settings file means the embedded engine with the default file, and those defaults
    // are then written into the file.
    const DatabaseSettings s = dm.LoadDatabaseSettings();
    EXPECT_FALSE(s.sharedServer);
    EXPECT_EQ(s.databaseFile, "DB/MIRAVA.db");
    // The keys an administrator may change are now in the file, with their defaults.
    EXPECT_TRUE(iniText().contains("Veri Tabanı Dosyası=DB/MIRAVA.db"));
    EXPECT_TRUE(iniText().contains("SQL Server 2000=0"));
    const QString cs = dm.connectionString(false);
    EXPECT_TRUE(cs.startsWith("Provider=SQLite;Data Source=" + home.path() + "/DB/MIRAVA.db;"))
        << cs.toStdString();
    EXPECT_TRUE(cs.contains(";Application Name = Mirava SPA "));
    // The setup catalogue is a second file next to the main database file.
    EXPECT_TRUE(dm.connectionString(true).contains(home.path() + "/DB/PIRNELSETUP.db"));
}

TEST_F(DatabaseSettingsTest, PlainPasswordsAreSealedAtRest) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {{"typed into the file", "Pswd Encrypted"}, {"legacy plain key", "Numeric Pswd Encrypted"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeIni({"[Database]", "SQL Server 2000=1", "[SQL Server Params]", "Server Name=db1",
                  "Login Name=spa", "Database Name=SPA", QString::fromUtf8(c.key) + "=Gizli;Şifre"});
        TFSDM dm(home.path());
        EXPECT_EQ(dm.LoadDatabaseSettings().password, "Gizli;Şifre");
        EXPECT_FALSE(iniText().contains("Gizli")) << iniText().toStdString();
        EXPECT_FALSE(iniText().contains("Numeric Pswd Encrypted=Gizli"));
        // The sealed value opens again on the next start.
        TFSDM again(home.path());
        EXPECT_EQ(again.LoadDatabaseSettings().password, "Gizli;Şifre");
    }
}

TEST_F(DatabaseSettingsTest, MissingServerSettingsAskForTheDatabaseChoice) {
    writeIni({"[Database]", "SQL Server 2000=1", "[SQL Server Params]", "Login Name=spa"});
    TFSDM dm(home.path());
    // With no server name the string is empty until a callback supplies the missing parts.
    EXPECT_EQ(dm.connectionString(false), "");
    int asked = 0;
    // The callback is asked once and fills in the server. The selected database then overrides the
    // callback's catalog name.
    dm.onMissingConnection = [&asked](DatabaseSettings& s) {
        ++asked;
        s.serverName = "db9";
        s.databaseName = "SPA2";
        return true;
    };
    dm.selectedDatabase = "SECILEN";
    const QString cs = dm.connectionString(false);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(cs.contains("Initial Catalog=SECILEN;Data Source=db9")) << cs.toStdString();
}

TEST_F(DatabaseSettingsTest, CompanyConnectionTextWinsForTheMainCatalogOnly) {
    TFSDM dm(home.path());
    // The company text replaces the main connection only, with the application name still
    // appended, while the setup catalogue keeps its file.
    dm.ctx().companyConnectionString = "Provider=PostgreSQL;User ID=a;Initial Catalog=FIRMA2;Data Source=h";
    EXPECT_TRUE(
        dm.connectionString(false).startsWith(dm.ctx().companyConnectionString + ";Application Name = "));
    EXPECT_TRUE(dm.connectionString(true).contains("PIRNELSETUP.db"));
}

class ConnectionTest : public DbTest {};

TEST_P(ConnectionTest, TheServerListsWhoIsConnected) {
    const QString expected = "Mirava SPA " + QString(MIRAVA_VERSION) + " " + dm().ctx().computerName;
    if (engine() == DbEngine::PostgreSQL) {
        // The server reports the application name of this very session, which must carry a
        // backslash after the version.
        const QString name =
            SQLLookup("SELECT application_name FROM pg_stat_activity WHERE pid = pg_backend_pid()");
        EXPECT_TRUE(name.startsWith("Mirava SPA " + QString(MIRAVA_VERSION) + " ")) << name.toStdString();
        EXPECT_TRUE(name.contains("\\")) << name.toStdString();
    } else {
        EXPECT_TRUE(dm().connectionString(false).contains(";Application Name = Mirava SPA "));
    }
}

TEST_P(ConnectionTest, PasswordNeverReachesTraceOrMessages) {
    dm().trace().setEnabled(true);
    DatabaseSettings s = dm().LoadDatabaseSettings();
    // The new password is saved and the connection closed so that the next query reconnects with
    // it. One good and one failing query then fill the trace and the error lines.
    s.password = "CokGizli123";
    s.sharedServer = engine() == DbEngine::PostgreSQL;
    ASSERT_TRUE(DatabaseSettings::saveServer(dm().ini(), dm().secrets(), s));
    dm().DB().close();
    ExecSQL("SELECT 1");
    ExecSQL("SELECT * FROM NOSUCHTABLE");
    for (const QString& line : dm().trace().lines() + dm().trace().errorLines())
        EXPECT_FALSE(line.contains("CokGizli123"));
    for (const auto& shown : messages().shown())
        EXPECT_FALSE(shown.text.contains("CokGizli123"));
    EXPECT_FALSE(dm().DB().lastError().contains("CokGizli123"));
    QFile ini(home() + "/Database.Ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("CokGizli123"));
}

TEST_P(ConnectionTest, SetupCatalogIsASecondConnection) {
    ASSERT_TRUE(ExecSQL("CREATE TABLE LANGCODE (KODU VARCHAR(5))", &dm().DBSetup()));
    ASSERT_TRUE(ExecSQL("INSERT INTO LANGCODE VALUES ('tr')", &dm().DBSetup()));
    EXPECT_EQ(SQLLookup("SELECT KODU FROM LANGCODE", &dm().DBSetup()), "tr");
    // The main catalog does not see the setup catalog's tables.
    EXPECT_FALSE(ExecSQLQuiet("SELECT * FROM LANGCODE"));
}

TEST_P(ConnectionTest, AFreshInstallGetsItsSetupCatalogCreated) {
    // On the server the setup catalog is a database beside the main one; embedded, a file beside it.
    QTemporaryDir freshHome;
    // The server case reuses the fixture's home to reach the test server. The embedded case starts
    // from an empty folder.
    const QString folder = engine() == DbEngine::PostgreSQL ? home() : freshHome.path();
    ScriptedMessageService quiet;
    TFSDM fresh(folder);
    // A silent message service keeps the fresh start from prompting.
    fresh.setMessages(&quiet);
    QString error;
    ASSERT_TRUE(fresh.connect(&error)) << error.toStdString();
    EXPECT_TRUE(fresh.DBSetup().isOpen()) << fresh.DBSetup().lastError().toStdString();
    EXPECT_TRUE(fresh.DBSetup().databaseName().endsWith(
        engine() == DbEngine::PostgreSQL ? "PIRNELSETUP" : "DB/PIRNELSETUP.db"))
        << fresh.DBSetup().databaseName().toStdString();
}

} // namespace

// Runs each ConnectionTest case once for each engine that engine() can report.
MIRAVA_ON_BOTH_ENGINES(ConnectionTest);
