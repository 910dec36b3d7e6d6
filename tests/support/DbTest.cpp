/*
 * Provides the database fixture behind the GUI tests. Each test gets a temporary home folder whose
 * Database.Ini points either at a SQLite file inside it or at PostgreSQL databases created for
 * that test alone, and a connected TFSDM that reports through scripted messages. SetUp runs the
 * start-up steps in order and clears the messages they left. TearDown resets the data module
 * before dropping the test's databases. count() reads through its own Qt SQL connection, and
 * openWorkstation builds further data modules on the same data.
 */
#include "support/DbTest.h"

#include "data/catalogue/SetupCatalogTables.h"
#include "data/catalogue/TFDMSTDTABLO.h"
#include "data/catalogue/TFdmSPATable.h"
#include "datamodule/DatabaseMaintenance.h"
#include "foundation/IniFile.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace mirava::test {

namespace {
// Numbers the admin connections and the PostgreSQL databases; it is atomic because tests may run
// in parallel within one process.
std::atomic<int> g_counter{0};

// A plain connection outside the code under test, for administration and independent checks.
class AdminConnection {
public:
    AdminConnection(const PgServer& pg, const QString& database)
        : m_name(QStringLiteral("admin%1").arg(++g_counter)) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", m_name);
        db.setHostName(pg.host);
        db.setPort(pg.port);
        db.setUserName(pg.user);
        db.setDatabaseName(database);
        m_ok = db.open();
        m_error = db.lastError().text();
    }
    AdminConnection(const QString& sqliteFile) : m_name(QStringLiteral("admin%1").arg(++g_counter)) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", m_name);
        db.setDatabaseName(sqliteFile);
        m_ok = db.open();
    }
    // database(name, false) fetches the connection without reopening it, so the close and removal
    // act only on this object's own connection.
    ~AdminConnection() {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool ok() const { return m_ok; }
    const QString& error() const { return m_error; }
    // Failures are not raised; callers read them from the returned query's lastError.
    QSqlQuery exec(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        q.exec(sql);
        return q;
    }

private:
    QString m_name;
    bool m_ok = false;
    QString m_error;
};
} // namespace

// Fills the server from the environment and reports in *why when it is unusable. An unset or
// non-numeric port reads as 0 and falls back to 5432. The user is taken only when the variable is
// set, and the probe opens the postgres database.
bool PgServer::find(PgServer& server, QString* why) {
    server.host = qEnvironmentVariable("MIRAVA_TEST_PG_HOST");
    if (server.host.isEmpty()) {
        *why = QStringLiteral("MIRAVA_TEST_PG_HOST is not set (run the tests through scripts/test)");
        return false;
    }
    server.port = qEnvironmentVariableIntValue("MIRAVA_TEST_PG_PORT");
    if (server.port == 0)
        server.port = 5432;
    if (qEnvironmentVariableIsSet("MIRAVA_TEST_PG_USER"))
        server.user = qEnvironmentVariable("MIRAVA_TEST_PG_USER");
    AdminConnection probe(server, QStringLiteral("postgres"));
    if (!probe.ok()) {
        *why = "PostgreSQL does not answer: " + probe.error();
        return false;
    }
    return true;
}

QString EngineName(const ::testing::TestParamInfo<DbEngine>& info) {
    return info.param == DbEngine::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

// The SQLite path is relative to the folder, which count() and openWorkstation depend on when they
// build the full path DB/TEST.db.
void DbTest::writeIni(const QString& folder) {
    IniFile ini(folder + "/Database.Ini");
    if (engine() == DbEngine::PostgreSQL) {
        ini.setValue("Database", "SQL Server 2000", "1");
        ini.setValue("SQL Server Params", "Server Name", m_pg.serverName());
        ini.setValue("SQL Server Params", "Login Name", m_pg.user);
        ini.setValue("SQL Server Params", "Database Name", m_pgDatabase);
    } else {
        ini.setValue("Database", "SQL Server 2000", "0");
        ini.setValue("Fitness", "Veri Tabanı Dosyası", "DB/TEST.db");
    }
    ASSERT_TRUE(ini.save());
}

void DbTest::SetUp() {
    ASSERT_TRUE(m_home.isValid());
    if (engine() == DbEngine::PostgreSQL) {
        QString why;
        if (!PgServer::find(m_pg, &why)) {
            if (qEnvironmentVariableIsSet("CI"))
                GTEST_FAIL() << "PostgreSQL is required under CI: " << why.toStdString();
            GTEST_SKIP() << why.toStdString();
        }
        // The name combines the process id with the counter, for example mt_4242_3, so parallel
        // processes and tests on one server never share a database.
        m_pgDatabase = QStringLiteral("mt_%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_counter);
        AdminConnection admin(m_pg, QStringLiteral("postgres"));
        // The test database and its "_setup" twin are both created here; useOwnSetupCatalog later
        // points the setup connection at the twin.
        for (const QString& name : {m_pgDatabase, m_pgDatabase + "_setup"})
            ASSERT_TRUE(admin.exec("CREATE DATABASE " + name).lastError().type() == QSqlError::NoError);
    }
    writeIni(m_home.path());
    m_dm = std::make_unique<TFSDM>(m_home.path());
    useOwnSetupCatalog(*m_dm);
    m_dm->makeCurrent();
    m_dm->setMessages(&m_messages);
    // The start-up steps without the database preparation: each test builds the tables it needs,
    // and the preparation has tests of its own.
    QString error;
    ASSERT_TRUE(m_dm->prepareFolder(&error)) << error.toStdString();
    m_dm->readWorkstationIdentity();
    ASSERT_TRUE(m_dm->connect(&error)) << error.toStdString();
    m_dm->LoadStartupParams();
    m_dm->prepareLoginContext();
    m_dm->ctx().computerName = QStringLiteral("DESK1");
    m_messages.clear();
}

void DbTest::TearDown() {
    // The data module is released first so that its connections close before the databases are
    // dropped; WITH (FORCE) still ends any connection left open.
    m_dm.reset();
    if (!m_pgDatabase.isEmpty()) {
        AdminConnection admin(m_pg, QStringLiteral("postgres"));
        admin.exec("DROP DATABASE IF EXISTS " + m_pgDatabase + " WITH (FORCE)");
        admin.exec("DROP DATABASE IF EXISTS " + m_pgDatabase + "_setup WITH (FORCE)");
    }
}

std::unique_ptr<TFSDM> DbTest::openWorkstation(const QString& computerName,
                                               ScriptedMessageService* messages) {
    // The temporary folder is kept in m_otherHomes under the lock, so it stays on disk for the
    // rest of the test while the returned module uses it.
    auto folder = std::make_shared<QTemporaryDir>();
    {
        const QMutexLocker lock(&m_otherHomesLock);
        m_otherHomes.append(folder);
    }
    writeIni(folder->path());
    if (engine() == DbEngine::SQLite) {
        // The embedded file is shared the way workstations share it: the same path.
        IniFile ini(folder->path() + "/Database.Ini");
        ini.load();
        // The relative path would point inside the new folder, so it is replaced by the absolute
        // path of the first workstation's file.
        ini.setValue("Fitness", "Veri Tabanı Dosyası", m_home.path() + "/DB/TEST.db");
        ini.save();
    }
    auto other = std::make_unique<TFSDM>(folder->path());
    useOwnSetupCatalog(*other);
    other->setMessages(messages);
    other->readWorkstationIdentity();
    other->ctx().computerName = computerName;
    QString error;
    // A failed connection is only recorded as a test failure; the module is returned in any case.
    EXPECT_TRUE(other->connect(&error)) << error.toStdString();
    return other;
}

void DbTest::useOwnSetupCatalog(TFSDM& dm) {
    if (engine() != DbEngine::PostgreSQL)
        return;
    // Tests run in parallel on one server: each keeps its own setup catalog.
    const QString setup = m_pgDatabase + "_setup";
    // The callback supplies the setup catalog's connection string each time before the setup
    // connection is made.
    dm.DBSetup().setBeforeConnect([this, setup] {
        return "Provider=PostgreSQL;User ID=" + m_pg.user + ";Initial Catalog=" + setup +
               ";Data Source=" + m_pg.serverName();
    });
}

bool DbTest::applyTables(const QStringList& names) {
    DatabaseMaintenance maintenance(*m_dm);
    bool ok = true;
    for (const TableDef& t : TFDMSTDTABLO::tables() + TFdmSPATable::tables()) {
        if (names.contains(t.name))
            ok = maintenance.applyTable(m_dm->DB(), t) && ok;
    }
    for (const TableDef& t : SetupCatalogTables::tables()) {
        if (names.contains(t.name))
            ok = maintenance.applyTable(m_dm->DBSetup(), t) && ok;
    }
    return ok;
}

// Returns the values of every key in every section of the error log, one per line.
QString DbTest::errorLogText() {
    IniFile log(m_dm->errorLog().filePath());
    log.load();
    QStringList values;
    for (const QString& section : log.sections())
        for (const QString& key : log.keys(section))
            values.append(log.value(section, key));
    return values.join('\n');
}

// Returns the first column of the first row as an integer, or -1 when the query yields no row,
// which includes a query that failed.
int DbTest::count(const QString& sql) {
    if (engine() == DbEngine::PostgreSQL) {
        AdminConnection check(m_pg, m_pgDatabase);
        QSqlQuery q = check.exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }
    AdminConnection check(m_home.path() + "/DB/TEST.db");
    QSqlQuery q = check.exec(sql);
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace mirava::test
