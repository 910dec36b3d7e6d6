/*
 * Reads, checks, stores and applies the database choice made on a settings screen. The checks are
 * static and return a message, or empty when nothing is wrong. listDatabases and createDatabase
 * show their own warnings and errors. save writes the settings, asks for confirmation and then
 * reconnects, while saveBeforeConnecting only writes. Reconnecting resets the selected database,
 * the login company text and the parameter cache before it connects.
 */
#include "datamodule/DatabaseChoice.h"

#include "datamodule/CompanyDatabases.h"
#include "datamodule/TFSDM.h"

#include <QFileInfo>

namespace mirava {

namespace {
const QString kCaption = QStringLiteral("Database Operations");
} // namespace

DatabaseChoice::DatabaseChoice(TFSDM& dm, bool turkish) : m_dm(dm), m_turkish(turkish) {}

DatabaseChoice::Fields DatabaseChoice::current() {
    const DatabaseSettings settings = m_dm.LoadDatabaseSettings();
    Fields fields;
    fields.sharedServer = settings.sharedServer;
    fields.serverName = settings.serverName;
    fields.loginName = settings.loginName;
    // The database selected in this session wins. Otherwise the stored name is used, or for an
    // embedded file its base name: "DB/abc.db" gives "abc".
    if (!m_dm.selectedDatabase.isEmpty())
        fields.databaseName = m_dm.selectedDatabase;
    else if (settings.sharedServer)
        fields.databaseName = settings.databaseName;
    else
        fields.databaseName = QFileInfo(settings.databaseFile).completeBaseName();
    return fields;
}

bool DatabaseChoice::hasStoredPassword() {
    return !m_dm.LoadDatabaseSettings().password.isEmpty();
}

QString DatabaseChoice::serverNameMissingText(bool turkish) {
    return turkish ? QStringLiteral("Lütfen SQL Server Adını veya IP Adresini Giriniz")
                   : QStringLiteral("Please Enter The SQL Server Name or IP Address");
}

QString DatabaseChoice::loginMissingText(bool turkish) {
    return turkish ? QStringLiteral("Lütfen SQL Server Kullanıcı Kodunu ve Şifresini Giriniz.")
                   : QStringLiteral("Please Enter The SQL Server User Code and Password.");
}

QString DatabaseChoice::listingProblem(const Fields& fields, bool turkish) {
    // The embedded files are found in the data folder: nothing to connect to.
    if (!fields.sharedServer)
        return {};
    // The server name is checked before the login, so only the first missing input is reported.
    if (fields.serverName.trimmed().isEmpty())
        return serverNameMissingText(turkish);
    if (fields.loginName.trimmed().isEmpty())
        return loginMissingText(turkish);
    return {};
}

QString DatabaseChoice::saveProblem(const Fields& fields) {
    const QString name = fields.databaseName.trimmed();
    // An empty embedded name is accepted, and store then leaves the database file setting as it
    // is.
    if (!fields.sharedServer) {
        // The name becomes a file path in the data folder: only a plain name may get there.
        return name.isEmpty() || CompanyDatabases::isValidName(name)
                   ? QString()
                   : QStringLiteral("Geçersiz veritabanı adı: ") + name;
    }
    // The server needs a server, a login and a database name, in that order; the password is not
    // checked.
    if (fields.serverName.trimmed().isEmpty())
        return QStringLiteral("Önce Server Adını Yazınız");
    if (fields.loginName.trimmed().isEmpty())
        return QStringLiteral("Önce User Adını Yazınız");
    if (name.isEmpty())
        return QStringLiteral("Önce Databaseleri Seçiniz");
    return {};
}

bool DatabaseChoice::listDatabases(const Fields& fields, QStringList& names) {
    const QString problem = listingProblem(fields, m_turkish);
    if (!problem.isEmpty()) {
        m_dm.messages().showWarning(problem);
        return false;
    }
    QString error;
    // An empty list with no error still counts as success.
    names = CompanyDatabases(m_dm).list(&error);
    if (!error.isEmpty()) {
        m_dm.messages().showError(error);
        return false;
    }
    return true;
}

bool DatabaseChoice::store(const Fields& fields) {
    DatabaseSettings settings = m_dm.LoadDatabaseSettings();
    // Settings are loaded first so that fields the screen does not show keep their stored values.
    settings.sharedServer = fields.sharedServer;
    settings.serverName = fields.serverName.trimmed();
    settings.loginName = fields.loginName.trimmed();
    if (!fields.password.isEmpty())
        settings.password = fields.password;
    const QString name = fields.databaseName.trimmed();
    // An embedded choice names a file; the server's catalog stays for the day the server is used again.
    if (fields.sharedServer)
        settings.databaseName = name;
    // The server settings are written before the file entry; either failure returns false and
    // leaves any earlier write in place.
    if (!DatabaseSettings::saveServer(m_dm.ini(), m_dm.secrets(), settings))
        return false;
    // Embedded name "abc" is written as "DB/abc.db", relative to the data folder.
    return fields.sharedServer || name.isEmpty() ||
           m_dm.ini().WriteDatabaseIni(QStringLiteral("Fitness"), QStringLiteral("Veri Tabanı Dosyası"),
                                       "DB/" + name + ".db");
}

bool DatabaseChoice::reconnect(const Fields& fields) {
    // The choice just made wins over a catalog chosen earlier and over the company picked at login:
    // the program must work where the person has just said.
    m_dm.selectedDatabase = fields.databaseName.trimmed();
    m_dm.ctx().companyConnectionString.clear();
    // Parameters belong to a database: none read from the previous one may answer in this one.
    m_dm.paramCache().clear();
    QString error;
    // connect puts its failure text in error, which is then shown to the user.
    if (m_dm.connect(&error))
        return true;
    m_dm.messages().showError(error);
    return false;
}

bool DatabaseChoice::saveBeforeConnecting(const Fields& fields) {
    const QString problem = saveProblem(fields);
    if (!problem.isEmpty()) {
        m_dm.messages().showWarning(problem);
        return false;
    }
    if (!store(fields)) {
        // The message names the database INI path that could not be written.
        m_dm.messages().showError(m_dm.ini().iniPath(QStringLiteral("Database")) +
                                  QStringLiteral(" yazılamadı"));
        return false;
    }
    return true;
}

bool DatabaseChoice::save(const Fields& fields) {
    if (!saveBeforeConnecting(fields))
        return false;
    // The choice is already stored when this question comes; declining keeps it stored but does
    // not reconnect.
    if (!m_dm.messages().confirm(QStringLiteral(
            "Tüm Kullanıcılar Sisteme Tekrar Girdiğinde Bu Şirkette Çalışacaklar ! Emin misiniz ?")))
        return false;
    return reconnect(fields);
}

QString DatabaseChoice::createDatabase(const QString& currentName) {
    QString name;
    if (!m_dm.messages().promptText(kCaption, QStringLiteral("Please Enter New Database Name"), false, name))
        return {};
    name = name.trimmed();
    if (name.isEmpty())
        return {};
    // Both names are trimmed and compared case-insensitively.
    if (name.compare(currentName.trimmed(), Qt::CaseInsensitive) == 0) {
        m_dm.messages().showWarning(QStringLiteral("Please Enter A Different Database Name"));
        return {};
    }
    QString error;
    // On success create has already switched the main connection to the new database.
    if (!CompanyDatabases(m_dm).create(name, &error)) {
        m_dm.messages().showError(error);
        return {};
    }
    return name;
}

} // namespace mirava
