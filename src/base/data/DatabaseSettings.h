#pragma once

#include "foundation/IniSettings.h"
#include "foundation/SecretBox.h"

#include <QString>

namespace mirava {

// The connection settings of the database INI, section "SQL Server Params".
struct DatabaseSettings {
    bool sharedServer = false; // "SQL Server 2000" = "1": the shared server instead of the embedded file
    QString serverName;        // host or host:port
    QString loginName;
    QString password; // opened from "Pswd Encrypted"; never traced, logged or shown
    QString databaseName;
    QString databaseFile; // the embedded file, relative to the data folder

    // Reads the settings; a plain password found in the file is sealed and written back, and the
    // legacy plain key is removed so the password is never left readable at rest.
    static DatabaseSettings load(IniSettings& ini, const SecretBox& secrets);
    // Stores server settings (the database choice screen and `mirava` commands write through here).
    static bool saveServer(IniSettings& ini, const SecretBox& secrets, const DatabaseSettings& settings);
};

// The shared-server connection text; empty when the login, the catalog or the server is missing,
// which later opens the database choice.
QString BuildConnectionString(const DatabaseSettings& settings, const QString& catalog);
// The embedded connection text for a database file.
QString FileConnectionString(const QString& filePath);

} // namespace mirava
