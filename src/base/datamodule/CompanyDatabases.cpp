/*
 * Lists and creates company databases, either on the shared server through its maintenance
 * database or as files in the data folder. create checks the name and makes the database. It then
 * switches the main connection to the new database and goes back to the previous one if that
 * cannot be opened. After that it checks every catalogue table, records the company in the setup
 * catalog and may make it the startup database. Failures reach the caller as user-facing text
 * through the error pointer.
 */
#include "datamodule/CompanyDatabases.h"

#include "datamodule/DatabaseMaintenance.h"
#include "datamodule/TFSDM.h"
#include "foundation/ProgramInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace mirava {

namespace {
const QString kExists = QStringLiteral("Bu veritabanı zaten mevcut!");

// The maintenance database every server has: databases are created and listed from there.
std::unique_ptr<TMiravaDB> serverAdmin(TFSDM& dm) {
    // Gives each admin connection object a name of its own by counting up across calls.
    static int serial = 0;
    auto admin = std::make_unique<TMiravaDB>(QStringLiteral("CompanyAdmin#%1").arg(++serial));
    admin->setConnectionString(BuildConnectionString(dm.LoadDatabaseSettings(), QStringLiteral("postgres")));
    return admin;
}
} // namespace

CompanyDatabases::CompanyDatabases(TFSDM& dm) : m_dm(dm) {}

bool CompanyDatabases::isValidName(const QString& name) {
    // Database names reach CREATE DATABASE, which takes no parameters: only plain names are accepted.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    // A letter or underscore, then up to 62 letters, digits or underscores: 63 characters at most.
    return plain.match(name).hasMatch();
}

QStringList CompanyDatabases::list(QString* error) {
    QStringList names;
    // Embedded: every *.db file in the folder of the configured database file, in name order,
    // except the setup catalog.
    if (!m_dm.LoadDatabaseSettings().sharedServer) {
        const QDir folder(
            QFileInfo(m_dm.folder().filePath(m_dm.LoadDatabaseSettings().databaseFile)).absolutePath());
        for (const QFileInfo& file :
             folder.entryInfoList({QStringLiteral("*.db")}, QDir::Files, QDir::Name)) {
            if (file.completeBaseName() != ProgramInfo::setupCatalog())
                names.append(file.completeBaseName());
        }
        return names;
    }
    auto admin = serverAdmin(m_dm);
    QueryResult rows;
    QSqlError failure;
    // Templates, the maintenance database and the setup catalog are left out. A failure returns an
    // empty list, with text only when error was given.
    if (!admin->run(
            "SELECT datname FROM pg_database WHERE NOT datistemplate AND datname NOT IN ('postgres', ?) "
            "ORDER BY datname",
            {ProgramInfo::setupCatalog()}, &rows, nullptr, &failure)) {
        if (error)
            *error = admin->lastError().isEmpty() ? TMiravaDB::errorText(failure) : admin->lastError();
        return names;
    }
    for (int r = 0; r < rows.rowCount(); ++r)
        names.append(rows.value(r, 0).toString());
    return names;
}

bool CompanyDatabases::createOnServer(const QString& name, QString* error) {
    auto admin = serverAdmin(m_dm);
    QueryResult exists;
    QSqlError failure;
    // Looked up first so that an existing name gets the plain "already exists" message.
    if (!admin->run("SELECT 1 FROM pg_database WHERE datname = ?", {name}, &exists, nullptr, &failure)) {
        *error = admin->lastError().isEmpty() ? TMiravaDB::errorText(failure) : admin->lastError();
        return false;
    }
    if (!exists.isEmpty()) {
        *error = kExists;
        return false;
    }
    // The name goes into the statement as text; create reaches here only after isValidName has
    // accepted it. The database is built from template0 with UTF8 encoding.
    if (!admin->run("CREATE DATABASE \"" + name + "\" ENCODING 'UTF8' TEMPLATE template0", {}, nullptr,
                    nullptr, &failure)) {
        *error = TMiravaDB::errorText(failure);
        return false;
    }
    return true;
}

bool CompanyDatabases::createFile(const QString& name, QString* error) {
    // Only refuses a name whose DB/ file already exists; nothing is written here.
    if (QFileInfo::exists(m_dm.folder().filePath("DB/" + name + ".db"))) {
        *error = kExists;
        return false;
    }
    return true;
}

void CompanyDatabases::registerCompany(const QString& name) {
    // The connection text is cut before ";Application Name", sealed, and stored with the program's
    // version and name.
    const QString connection =
        m_dm.connectionString(false).section(QStringLiteral(";Application Name"), 0, 0);
    m_dm.DBSetup().run(
        "INSERT INTO SIRKETLER (SIRKETADI, SIRKETCS, ETSVERSION, MODUL) VALUES (?, ?, ?, ?)",
        {name, m_dm.secrets().seal(connection), ProgramInfo::version(), ProgramInfo::programName()});
}

void CompanyDatabases::offerAsDefault(const QString& name) {
    const DatabaseSettings settings = m_dm.LoadDatabaseSettings();
    // When no database is configured yet, the new one becomes the default without asking;
    // otherwise the user is asked.
    const bool configured =
        settings.sharedServer ? !settings.databaseName.isEmpty() : !settings.databaseFile.isEmpty();
    if (configured && !m_dm.messages().confirm(QStringLiteral(
                          "Bu veritabanının açılışta otomatik olarak gelmesini ister misiniz.?")))
        return;
    if (settings.sharedServer)
        m_dm.ini().WriteDatabaseIni(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name"),
                                    name);
    else
        m_dm.ini().WriteDatabaseIni(QStringLiteral("Fitness"), QStringLiteral("Veri Tabanı Dosyası"),
                                    "DB/" + name + ".db");
}

bool CompanyDatabases::create(const QString& name, QString* error) {
    if (!isValidName(name)) {
        *error = QStringLiteral("Geçersiz veritabanı adı: ") + name;
        return false;
    }
    const bool server = m_dm.LoadDatabaseSettings().sharedServer;
    if (!(server ? createOnServer(name, error) : createFile(name, error)))
        return false;
    // The previous database and company text are kept so that a failed open can go back to them.
    const QString previous = m_dm.selectedDatabase;
    const QString previousCompany = m_dm.ctx().companyConnectionString;
    // The company chosen at login reconnects by its own text, which would lead back to the database
    // just left: the new one is prepared, registered and worked in from here on.
    m_dm.selectedDatabase = name;
    m_dm.ctx().companyConnectionString.clear();
    // Cached parameters belong to the database just left.
    m_dm.paramCache().clear();
    // Whether opening or preparing the config table fails, the connection's last error is reported
    // and the previous database is reopened.
    if (!m_dm.DB().open() || !m_dm.params().ensureConfigTable()) {
        *error = m_dm.DB().lastError();
        m_dm.selectedDatabase = previous;
        m_dm.ctx().companyConnectionString = previousCompany;
        m_dm.DB().open();
        return false;
    }
    // The catalogue tables are checked before registering, so a company is recorded only after its
    // tables have been worked on.
    DatabaseMaintenance(m_dm).applyCatalogue();
    registerCompany(name);
    offerAsDefault(name);
    return true;
}

} // namespace mirava
