/*
 * Reads and writes the database connection settings kept in the database INI and turns them into
 * connection text. load gathers the fields from several sections and opens the sealed password,
 * moving a legacy plain password into the sealed key on the way. saveServer writes the server
 * fields back, sealing the password. The two builders produce the provider text the connection
 * opens: one for the shared server, one for the embedded file.
 */
#include "data/DatabaseSettings.h"

#include "data/ConnectionString.h"
#include "foundation/SealedIniValue.h"

namespace mirava {

namespace {
const QString kServer = QStringLiteral("SQL Server Params");
const QString kPassword = QStringLiteral("Pswd Encrypted");
const QString kLegacyPassword = QStringLiteral("Numeric Pswd Encrypted");
} // namespace

DatabaseSettings DatabaseSettings::load(IniSettings& ini, const SecretBox& secrets) {
    DatabaseSettings s;
    // No SQL Server here: a fresh data folder runs on the embedded file.
    s.sharedServer =
        ini.ReadDatabaseIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), "0") == "1";
    // Server, login and database name all come from the same section; only the login has a
    // default, so a fresh file still names a login.
    s.serverName = ini.ReadDatabaseIni(kServer, QStringLiteral("Server Name"), QString());
    s.loginName = ini.ReadDatabaseIni(kServer, QStringLiteral("Login Name"), QStringLiteral("postgres"));
    s.databaseName = ini.ReadDatabaseIni(kServer, QStringLiteral("Database Name"), QString());
    s.databaseFile = ini.ReadDatabaseIni(QStringLiteral("Fitness"), QStringLiteral("Veri Tabanı Dosyası"),
                                         QStringLiteral("DB/MIRAVA.db"));
    ini.ReadDatabaseIni(QStringLiteral("Otel"), QStringLiteral("Program Tarihi Gece Raporu Alınca Değişsin"),
                        "1");

    s.password = SealedIniValue::read(ini, secrets, kServer, kPassword);
    const QString legacy = ini.ReadDatabaseIni(kServer, kLegacyPassword, QString());
    // A legacy plain value is used only when no sealed password was found; it is then sealed and
    // stored under the sealed key. The plain key is removed in both cases, so it is read at most
    // once.
    if (!legacy.isEmpty()) {
        if (s.password.isEmpty()) {
            s.password = legacy;
            ini.WriteDatabaseIni(kServer, kPassword, secrets.seal(legacy));
        }
        ini.RemoveIniValue(QStringLiteral("Database"), kServer, kLegacyPassword);
    }
    return s;
}

bool DatabaseSettings::saveServer(IniSettings& ini, const SecretBox& secrets, const DatabaseSettings& s) {
    // The writes are chained with &&, so the first failing write stops the rest and the result is
    // false; the keys written before it stay written.
    return ini.WriteDatabaseIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"),
                                s.sharedServer ? "1" : "0") &&
           ini.WriteDatabaseIni(kServer, QStringLiteral("Server Name"), s.serverName) &&
           ini.WriteDatabaseIni(kServer, QStringLiteral("Login Name"), s.loginName) &&
           ini.WriteDatabaseIni(kServer, kPassword, secrets.seal(s.password)) &&
           ini.WriteDatabaseIni(kServer, QStringLiteral("Database Name"), s.databaseName);
}

QString BuildConnectionString(const DatabaseSettings& s, const QString& catalog) {
    // Any of the three being empty gives empty text. An empty password alone does not: it only
    // changes the password part.
    if (s.loginName.isEmpty() || catalog.isEmpty() || s.serverName.isEmpty())
        return {};
    // With no password there is no Password part and Persist Security Info is False; with one it
    // is quoted like every other value and Persist Security Info is True.
    const QString passwordPart =
        s.password.isEmpty()
            ? QStringLiteral(";Persist Security Info=False;")
            : ";Password=" + ConnectionString::quoteValue(s.password) + ";Persist Security Info=True;";
    return "Provider=PostgreSQL;User ID=" + ConnectionString::quoteValue(s.loginName) + passwordPart +
           "Initial Catalog=" + ConnectionString::quoteValue(catalog) +
           ";Data Source=" + ConnectionString::quoteValue(s.serverName);
}

QString FileConnectionString(const QString& filePath) {
    return "Provider=SQLite;Data Source=" + ConnectionString::quoteValue(filePath) +
           ";Persist Security Info=False";
}

} // namespace mirava
