/*
 * Reads and writes named INI files of the data folder and the Tnm definition files, loading each
 * file anew through IniFile on every call. Reads of files whose name does not start with "DATA" go
 * through the shared ParamCache, and writes and removals drop the cached entry. Empty section or
 * key names become "XXX" before any use.
 */
#include "foundation/IniSettings.h"

#include "foundation/IniFile.h"

namespace mirava {

IniSettings::IniSettings(const DataFolder& folder, ParamCache& cache) : m_folder(folder), m_cache(cache) {}

QString IniSettings::iniPath(const QString& file) const {
    return m_folder.filePath(file + ".Ini");
}

QString IniSettings::definitionPath(const QString& name) const {
    return m_folder.subFolder(QStringLiteral("Tnm")) + name + ".Tnm";
}

QString IniSettings::cacheKey(const QString& file, const QString& section, const QString& key) {
    // Named by file as well: an INI key must never answer for a working parameter of the same name.
    // The file ignores case in names, so the cache must too, or a write in another spelling
    // would leave the old value cached.
    return "INI:" + file.toUpper() + ":" + ParamCache::key(section.toCaseFolded(), key.toCaseFolded());
}

QString IniSettings::ReadIniValue(const QString& file, const QString& section, const QString& key,
                                  const QString& defaultValue) {
    // An empty key therefore maps to one fixed entry rather than to nothing.
    const QString s = orXXX(section);
    const QString k = orXXX(key);
    const QString ck = cacheKey(file, s, k);
    QString value;
    // A cache hit skips the file entirely; a change made to the file outside this class is not
    // seen until the entry is removed.
    if (cacheable(file) && m_cache.lookup(ck, value))
        return value;
    IniFile ini(iniPath(file));
    // An unreadable file gives the default without caching it, so the next read tries the file
    // again.
    if (!ini.load())
        return defaultValue;
    if (ini.contains(s, k)) {
        value = ini.value(s, k);
    } else {
        value = defaultValue;
        // A missing key is written back with its default; the save's result is not checked, and
        // the default is still returned and cached.
        ini.setValue(s, k, defaultValue);
        ini.save();
    }
    if (cacheable(file) && m_cache.enabled())
        m_cache.add(ck, value);
    return value;
}

bool IniSettings::WriteIniValue(const QString& file, const QString& section, const QString& key,
                                const QString& value) {
    const QString s = orXXX(section);
    const QString k = orXXX(key);
    IniFile ini(iniPath(file));
    if (!ini.load())
        return false;
    ini.setValue(s, k, value);
    // The cache entry goes even when the save then fails, so the next read goes back to the file.
    m_cache.remove(cacheKey(file, s, k));
    return ini.save();
}

bool IniSettings::RemoveIniValue(const QString& file, const QString& section, const QString& key) {
    IniFile ini(iniPath(file));
    if (!ini.load())
        return false;
    m_cache.remove(cacheKey(file, orXXX(section), orXXX(key)));
    // An absent key needs no save and counts as success; otherwise the save's result is returned.
    return !ini.removeKey(orXXX(section), orXXX(key)) || ini.save();
}

QString IniSettings::ReadDatabaseIni(const QString& section, const QString& key,
                                     const QString& defaultValue) {
    return ReadIniValue(QStringLiteral("Database"), section, key, defaultValue);
}

bool IniSettings::WriteDatabaseIni(const QString& section, const QString& key, const QString& value) {
    return WriteIniValue(QStringLiteral("Database"), section, key, value);
}

QString IniSettings::ReadDefinitionValue(const QString& name, const QString& section, const QString& key,
                                         const QString& defaultValue) {
    const QString s = orXXX(section);
    const QString k = orXXX(key);
    IniFile ini(definitionPath(name));
    if (!ini.load())
        return defaultValue;
    // Unlike ReadIniValue, an empty value counts as missing and is overwritten with the default,
    // and nothing here is cached.
    const QString value = ini.value(s, k);
    if (!value.isEmpty())
        return value;
    ini.setValue(s, k, defaultValue);
    ini.save();
    return defaultValue;
}

} // namespace mirava
