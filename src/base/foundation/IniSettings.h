#pragma once

#include "foundation/DataFolder.h"
#include "foundation/ParamCache.h"

#include <QString>

namespace mirava {

// The INI files of the data folder: the database INI, other named INI files and the screen
// definition files of "Tnm". A key read for the first time is written with its default, so an
// administrator finds every option in the file.
class IniSettings {
public:
    IniSettings(const DataFolder& folder, ParamCache& cache);

    QString ReadIniValue(const QString& file, const QString& section, const QString& key,
                         const QString& defaultValue);
    bool WriteIniValue(const QString& file, const QString& section, const QString& key, const QString& value);
    bool RemoveIniValue(const QString& file, const QString& section, const QString& key);

    QString ReadDatabaseIni(const QString& section, const QString& key, const QString& defaultValue);
    bool WriteDatabaseIni(const QString& section, const QString& key, const QString& value);

    QString ReadDefinitionValue(const QString& name, const QString& section, const QString& key,
                                const QString& defaultValue);

    QString iniPath(const QString& file) const;
    QString definitionPath(const QString& name) const;

private:
    static QString orXXX(const QString& text) { return text.isEmpty() ? QStringLiteral("XXX") : text; }
    // The database INI changes under the program (database choice screen), so it is never cached.
    static bool cacheable(const QString& file) { return !file.toUpper().startsWith(QLatin1String("DATA")); }
    static QString cacheKey(const QString& file, const QString& section, const QString& key);

    const DataFolder& m_folder;
    ParamCache& m_cache;
};

} // namespace mirava
