/*
 * Caches each table's column list per connection in one process-wide map guarded by one mutex, so
 * the catalog is read through the connection's dialect only on a miss. columns() looks up the
 * entry, reads on a miss and stores the result; invalidate() drops one table and forget() drops
 * every table of one connection. kindOf() sorts an engine type name into a ColumnKind by substring
 * tests, and the first match wins.
 */
#include "data/TableSchema.h"

#include "data/TMiravaDB.h"

#include <QHash>
#include <QMutex>

namespace mirava {

namespace {
QMutex g_schemaLock;
QHash<QString, QVector<ColumnInfo>> g_cache;

// Example: connection "main" and table "uye" give "main|UYE". Only the table part is upper-cased,
// so "uye" and "UYE" share one entry.
QString cacheKey(TMiravaDB& db, const QString& table) {
    return db.connectionName() + "|" + table.toUpper();
}

} // namespace

ColumnKind TableSchema::kindOf(const QString& type, int size) {
    // SMALLINT must be tested before INT, which it contains. The tests are case-sensitive, so a
    // lower-case type name reaches none of them and falls to the last line.
    if (type.contains(QLatin1String("SMALLINT")))
        return ColumnKind::SmallInt;
    if (type.contains(QLatin1String("INT")))
        return ColumnKind::Integer;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
        type.contains(QLatin1String("TEXT")))
        return size > 0 ? ColumnKind::Text : ColumnKind::Memo;
    if (type.contains(QLatin1String("DOUBLE")) || type.contains(QLatin1String("FLOAT")) ||
        type.contains(QLatin1String("REAL")))
        return ColumnKind::Float;
    if (type.contains(QLatin1String("NUMERIC")) || type.contains(QLatin1String("DECIMAL")))
        return ColumnKind::Bcd;
    if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME")))
        return ColumnKind::DateTime;
    if (type.contains(QLatin1String("BLOB")) || type.contains(QLatin1String("BYTEA")))
        return ColumnKind::Blob;
    if (type.contains(QLatin1String("UUID")))
        return ColumnKind::Guid;
    if (type.contains(QLatin1String("BOOL")))
        return ColumnKind::Boolean;
    return size > 0 ? ColumnKind::Text : ColumnKind::Memo;
}

QVector<ColumnInfo> TableSchema::columns(TMiravaDB& db, const QString& table) {
    const QString key = cacheKey(db, table);
    {
        const QMutexLocker lock(&g_schemaLock);
        const auto it = g_cache.constFind(key);
        if (it != g_cache.constEnd())
            return *it;
    }
    // The catalog read runs outside the lock. If two callers miss together, both read and the
    // later insert wins.
    const QVector<ColumnInfo> read = db.dialect().readColumns(db, table);
    // An empty result (no such table) is not cached, so a table created later is found without
    // invalidate().
    if (!read.isEmpty()) {
        const QMutexLocker lock(&g_schemaLock);
        g_cache.insert(key, read);
    }
    return read;
}

void TableSchema::invalidate(TMiravaDB& db, const QString& table) {
    const QMutexLocker lock(&g_schemaLock);
    g_cache.remove(cacheKey(db, table));
}

void TableSchema::forget(const TMiravaDB& db) {
    const QString prefix = db.connectionName() + "|";
    const QMutexLocker lock(&g_schemaLock);
    g_cache.removeIf([&prefix](const auto& entry) { return entry.key().startsWith(prefix); });
}

} // namespace mirava
