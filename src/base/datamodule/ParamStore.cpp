/*
 * Reads and writes working parameters as CONFIG rows keyed by program name, section and key.
 * ReadParam answers from the data module's parameter cache first, otherwise queries the row,
 * inserts it with its default when missing and caches the result; WriteParam upserts the row and
 * drops the cached entry. Both upserts rely on the unique index on (PROGNAME, SECTIONSTR, KEYNAME)
 * that ensureConfigTable creates, since ON CONFLICT needs one. Terminal parameters use the same
 * rows under a section prefixed with the computer name, and the free functions reach the store
 * through TFSDM::current().
 */
#include "datamodule/ParamStore.h"

#include "datamodule/TFSDM.h"
#include "foundation/ProgramInfo.h"

namespace mirava {

namespace {
const QString kUniqueIndex = QStringLiteral("CONFIG_PROG_SECTION_KEY");
} // namespace

ParamStore::ParamStore(TFSDM& dm) : m_dm(dm) {}

bool ParamStore::ensureConfigTable() {
    TMiravaDB& db = m_dm.DB();
    const SqlDialect& d = db.dialect();
    QueryResult exists;
    // A failed existence check returns false without creating anything; an empty result means
    // CONFIG is missing.
    if (!db.run(d.tableExistsSql("CONFIG"), {}, &exists))
        return false;
    if (exists.isEmpty() &&
        !db.run("CREATE TABLE CONFIG (CONFIGID " + d.identityColumn() + ", PROGNAME " +
                d.columnType(ColumnKind::Text, 50) + ", SECTIONSTR " + d.columnType(ColumnKind::Text, 200) +
                ", KEYNAME " + d.columnType(ColumnKind::Text, 200) + ", VALUESTR " +
                d.columnType(ColumnKind::Text, 200) + ", TYPES " + d.columnType(ColumnKind::SmallInt) +
                ", ALTERNATIVES " + d.columnType(ColumnKind::Text, 255) + ")"))
        return false;
    const QString createIndex =
        "CREATE UNIQUE INDEX IF NOT EXISTS " + kUniqueIndex + " ON CONFIG (PROGNAME, SECTIONSTR, KEYNAME)";
    // A first failure is taken to come from duplicate keys: the duplicates are deleted and the
    // index is created once more, whose result is returned. Example: rows with CONFIGID 4, 9 and
    // 12 for one program, section and key keep only 4.
    if (db.run(createIndex))
        return true;
    // Older databases may hold duplicates written by concurrent workstations: keep the first row.
    db.run("DELETE FROM CONFIG WHERE CONFIGID NOT IN (SELECT MIN(CONFIGID) FROM CONFIG "
           "GROUP BY PROGNAME, SECTIONSTR, KEYNAME)");
    return db.run(createIndex);
}

namespace {
// Only the first matching row is read; the limit clause comes from the dialect so one statement
// serves each backend.
QString selectParam(const SqlDialect& dialect) {
    return "SELECT SECTIONSTR, KEYNAME, VALUESTR FROM CONFIG WHERE PROGNAME = ? AND SECTIONSTR = ? AND "
           "KEYNAME = ?" +
           dialect.limitClause(1);
}
} // namespace

// Reads VALUESTR (column 2) directly, bypassing the cache, the default insert and the parameter
// trace.
bool ParamStore::find(const QString& section, const QString& key, QString& value) {
    QueryResult rows;
    if (!m_dm.DB().run(selectParam(m_dm.DB().dialect()), {ProgramInfo::programName(), section, key}, &rows) ||
        rows.isEmpty())
        return false;
    value = rows.value(0, 2).toString();
    return true;
}

QString ParamStore::ReadParam(const QString& section, const QString& key, const QString& defaultValue,
                              const QString& program) {
    ParamCache& cache = m_dm.paramCache();
    const QString cacheKey = ParamCache::key(section, key);
    QString value;
    // A cached value skips the database entirely, including the default insert; it is still traced
    // below.
    if (!cache.lookup(cacheKey, value)) {
        const QString prog = program.isEmpty() ? ProgramInfo::programName() : program;
        QueryResult rows;
        QSqlError error;
        // On a query error nothing is cached and an empty string is returned, so the next read
        // queries again.
        if (!m_dm.DB().run(selectParam(m_dm.DB().dialect()), {prog, section, key}, &rows, nullptr, &error)) {
            m_dm.messages().showError(TMiravaDB::errorText(error));
            return {};
        }
        if (rows.isEmpty()) {
            // The default is cached and returned even when the insert fails; that failure only
            // reaches the status text.
            value = defaultValue;
            // Another workstation may insert the same new key at the same moment; its row is as good.
            if (!m_dm.DB().run(
                    "INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES (?, ?, ?, ?) "
                    "ON CONFLICT (PROGNAME, SECTIONSTR, KEYNAME) DO NOTHING",
                    {prog, section, key, defaultValue}, nullptr, nullptr, &error))
                m_dm.StatusText("Config tablosuna yazilamadi: " + TMiravaDB::errorText(error), 0);
        } else {
            value = rows.value(0, 2).toString();
        }
        cache.add(cacheKey, value);
    }
    // Every read is traced while the start-up flag is set, whether it came from the cache or the
    // table.
    if (m_dm.startup().traceParams)
        m_dm.SqlTrace(section + " : " + key + " : " + value);
    return value;
}

bool ParamStore::WriteParam(const QString& section, const QString& key, const QString& value) {
    QSqlError error;
    // One atomic statement: two workstations writing the same key leave one row with the last value.
    const bool ok = m_dm.DB().run(
        "INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (PROGNAME, SECTIONSTR, KEYNAME) DO UPDATE SET VALUESTR = excluded.VALUESTR",
        {ProgramInfo::programName(), section, key, value}, nullptr, nullptr, &error);
    if (!ok)
        m_dm.messages().showError(TMiravaDB::errorText(error));
    // Dropped even after a failed write, so the next read goes back to the table.
    m_dm.paramCache().remove(ParamCache::key(section, key));
    // After a successful write, this key switches the cache on for "1" and off for any other
    // value.
    if (ok && section == QLatin1String("Sistem") && key == QLatin1String("Parametreleri Hafızada Tut"))
        m_dm.paramCache().setEnabled(value == QLatin1String("1"));
    return ok;
}

QString ParamStore::terminalSection(const QString& section) const {
    // Example: computer "KASA1" and section "Yazici" give "KASA1-Yazici"; the computer name is cut
    // to 50 characters.
    return m_dm.ctx().computerName.left(50) + "-" + section;
}

QString ParamStore::ReadTerminalParam(const QString& section, const QString& key,
                                      const QString& defaultValue) {
    return ReadParam(terminalSection(section), key, defaultValue);
}

bool ParamStore::WriteTerminalParam(const QString& section, const QString& key, const QString& value) {
    return WriteParam(terminalSection(section), key, value);
}

// Each free routine returns an empty string or false while no data module exists.
QString ReadParam(const QString& section, const QString& key, const QString& defaultValue,
                  const QString& program) {
    TFSDM* dm = TFSDM::current();
    return dm ? dm->params().ReadParam(section, key, defaultValue, program) : QString();
}

bool WriteParam(const QString& section, const QString& key, const QString& value) {
    TFSDM* dm = TFSDM::current();
    return dm && dm->params().WriteParam(section, key, value);
}

QString ReadTerminalParam(const QString& section, const QString& key, const QString& defaultValue) {
    TFSDM* dm = TFSDM::current();
    return dm ? dm->params().ReadTerminalParam(section, key, defaultValue) : QString();
}

bool WriteTerminalParam(const QString& section, const QString& key, const QString& value) {
    TFSDM* dm = TFSDM::current();
    return dm && dm->params().WriteTerminalParam(section, key, value);
}

void ClearParamCache() {
    if (TFSDM* dm = TFSDM::current())
        dm->paramCache().clear();
}

} // namespace mirava
