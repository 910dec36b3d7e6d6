/*
 * Builds and caches the databases the benchmarks run on, one per engine and club size, each kept
 * until the application shuts down. get() prepares an entry on first request, stores whether
 * preparation succeeded, and makes its data module current on every ready hit. For PostgreSQL,
 * preparation creates a main database and a matching "_setup" database through short-lived admin
 * connections. It then writes their settings to Database.Ini in the temporary folder, before the
 * data module is built over that folder. Preparation then connects, applies the catalogue,
 * installs the database objects and generates the club. At shutdown, releaseAll empties the cache,
 * and each destructor closes the module before dropping its server databases.
 */
#include "BenchDatabase.h"

#include "data/DbObjectInstaller.h"
#include "datamodule/SpaDbObjects.h"

#include "ClubGenerator.h"
#include "datamodule/DatabaseMaintenance.h"
#include "foundation/IniFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <map>
#include <utility>

namespace mirava::bench {

namespace {

using CacheKey = std::pair<DbEngine, int>;

// A function-local static, so the map exists on first use, whatever order other statics are
// initialised in.
std::map<CacheKey, std::unique_ptr<BenchDatabase>>& cache() {
    static std::map<CacheKey, std::unique_ptr<BenchDatabase>> databases;
    return databases;
}

// Counters that make every server database name and admin connection name unique within the
// process.
int g_serverDatabases = 0;
int g_adminConnections = 0;

} // namespace

BenchDatabase& BenchDatabase::get(DbEngine engine, int members) {
    auto& databases = cache();
    // The map is empty only before the first entry exists, so the shutdown routine is registered
    // on the first request.
    if (databases.empty()) {
        // Connections and server databases must go while the SQL drivers are still loaded, which
        // static destruction after main() no longer guarantees.
        qAddPostRoutine(&BenchDatabase::releaseAll);
    }
    // operator[] inserts a null pointer for a new (engine, members) key, and the check below fills
    // it in.
    std::unique_ptr<BenchDatabase>& database = databases[{engine, members}];
    if (!database) {
        // new is used instead of make_unique because the constructor is private.
        database.reset(new BenchDatabase(engine));
        // A failed preparation stays in the cache with m_ready false, so it is not retried.
        database->m_ready = database->prepare(members);
    }
    // The routines that answer from the current data module must answer from this one.
    if (database->m_ready)
        database->m_dm->makeCurrent();
    return *database;
}

void BenchDatabase::releaseAll() {
    cache().clear();
}

// Any engine other than PostgreSQL is named SQLite.
QString BenchDatabase::engineName(DbEngine engine) {
    return engine == DbEngine::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

BenchDatabase::BenchDatabase(DbEngine engine) : m_engine(engine) {}

BenchDatabase::~BenchDatabase() {
    // The module's connections close before the databases they use are dropped.
    m_dm.reset();
    // m_pgDatabase is set only after CREATE DATABASE succeeds, so an embedded database or a failed
    // creation drops nothing on the server. WITH (FORCE) lets PostgreSQL drop the database even
    // while other sessions are still connected.
    if (!m_pgDatabase.isEmpty()) {
        adminExec("DROP DATABASE IF EXISTS " + m_pgDatabase + " WITH (FORCE)");
        adminExec("DROP DATABASE IF EXISTS " + setupDatabase() + " WITH (FORCE)");
    }
}

// Every failure path stores its reason in m_error and returns false. get() records that result as
// m_ready.
bool BenchDatabase::prepare(int members) {
    if (!m_folder.isValid()) {
        m_error = "no temporary data folder: " + m_folder.errorString();
        return false;
    }
    if (m_engine == DbEngine::PostgreSQL) {
        m_pgHost = qEnvironmentVariable("MIRAVA_TEST_PG_HOST");
        if (m_pgHost.isEmpty()) {
            m_error = QStringLiteral("PostgreSQL not configured");
            return false;
        }
        // An unset, zero or unparsable port leaves the default of 5432.
        if (const int port = qEnvironmentVariableIntValue("MIRAVA_TEST_PG_PORT"))
            m_pgPort = port;
        // An unset user falls back to "postgres". A user that is set but empty stays empty.
        m_pgUser = qEnvironmentVariableIsSet("MIRAVA_TEST_PG_USER")
                       ? qEnvironmentVariable("MIRAVA_TEST_PG_USER")
                       : QStringLiteral("postgres");
        if (!createServerDatabases() || !writeServerIni())
            return false;
    }
    m_dm = std::make_unique<TFSDM>(m_folder.path());
    if (m_engine == DbEngine::PostgreSQL) {
        // The setup catalog is shared by every company on a server; a run keeps its own, so it
        // neither depends on nor leaves anything in the server's.
        m_dm->DBSetup().setBeforeConnect([this] {
            return "Provider=PostgreSQL;User ID=" + m_pgUser + ";Initial Catalog=" + setupDatabase() +
                   ";Data Source=" + serverName();
        });
    }
    // The module is made current before it connects, so code that looks up the current module
    // during setup finds this one.
    m_dm->makeCurrent();
    QString error;
    if (!m_dm->prepareFolder(&error) || !m_dm->connect(&error)) {
        m_error = error;
        return false;
    }
    m_dm->LoadStartupParams();
    if (!DatabaseMaintenance(*m_dm).applyCatalogue()) {
        m_error = QStringLiteral("the table catalogue could not be applied");
        return false;
    }
    // The views and functions the measured code reads (the rate function among them).
    DbObjectInstaller installer(*m_dm);
    SpaDbObjects::install(installer);
    // The timer covers only club generation. Its elapsed seconds go to stderr, for example
    // "SQLite: a club of 100000 members generated in 12.3 s".
    QElapsedTimer timer;
    timer.start();
    ClubGenerator club(*m_dm);
    if (!club.generate(members)) {
        m_error = club.error();
        return false;
    }
    std::fprintf(stderr, "%s: a club of %d members generated in %.1f s\n", qPrintable(engineName(m_engine)),
                 members, timer.elapsed() / 1000.0);
    return true;
}

bool BenchDatabase::createServerDatabases() {
    // The process id keeps separate runs on one server apart, and the counter keeps databases
    // within one run apart. For example, pid 4321's second database is bench_4321_2, and its setup
    // database is bench_4321_2_setup.
    const QString name =
        QStringLiteral("bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_serverDatabases);
    if (!adminExec("CREATE DATABASE " + name))
        return false;
    // The name is recorded only once the main database exists. If the setup database then fails,
    // the destructor still drops both; the setup drop uses IF EXISTS, so a missing database does
    // no harm.
    m_pgDatabase = name;
    return adminExec("CREATE DATABASE " + setupDatabase());
}

bool BenchDatabase::writeServerIni() {
    // The settings file in the temporary folder points the data module at the server, the login
    // and the main database created above.
    IniFile ini(m_folder.filePath("Database.Ini"));
    ini.setValue("Database", "SQL Server 2000", "1");
    ini.setValue("SQL Server Params", "Server Name", serverName());
    ini.setValue("SQL Server Params", "Login Name", m_pgUser);
    ini.setValue("SQL Server Params", "Database Name", m_pgDatabase);
    if (ini.save())
        return true;
    m_error = "the database settings could not be written to " + ini.path();
    return false;
}

// Each call opens a new named connection to the server's "postgres" database, runs one statement,
// and removes the connection again. On failure, m_error holds the statement followed by the
// driver's error text.
bool BenchDatabase::adminExec(const QString& sql) {
    const QString connection = QStringLiteral("benchAdmin#%1").arg(++g_adminConnections);
    bool ok = false;
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        admin.setHostName(m_pgHost);
        admin.setPort(m_pgPort);
        admin.setUserName(m_pgUser);
        admin.setDatabaseName(QStringLiteral("postgres"));
        QSqlError error;
        if (admin.open()) {
            QSqlQuery query(admin);
            ok = query.exec(sql);
            error = query.lastError();
        } else {
            error = admin.lastError();
        }
        if (!ok)
            m_error = sql + ": " + error.text();
        admin.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

} // namespace mirava::bench
