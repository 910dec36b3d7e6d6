#include "data/TableSchema.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "foundation/SqlQuote.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace mirava {

namespace {
QMutex g_schemaLock;
QHash<QString, QVector<ColumnInfo>> g_cache;

QString cacheKey(TMiravaDB& db, const QString& table) {
    return db.connectionName() + "|" + table.toUpper();
}

QVector<ColumnInfo> readSqlite(TMiravaDB& db, const QString& table) {
    QueryResult rows;
    QVector<ColumnInfo> result;
    if (!db.run("PRAGMA table_info(" + SqlQuote(table) + ")", {}, &rows))
        return result;
    int keyColumns = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        keyColumns += rows.value(r, "pk").toInt() > 0 ? 1 : 0;
    // Every lone INTEGER PRIMARY KEY could number itself, but only the ones declared AUTOINCREMENT are
    // identity columns; the others take their keys from the counters like on the shared server.
    QueryResult declaration;
    db.run("SELECT sql FROM sqlite_master WHERE upper(name) = upper(?)", {table}, &declaration);
    const bool autoIncrement =
        declaration.value(0, 0).toString().contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    static const QRegularExpression sizePattern(QStringLiteral("\\((\\d+)"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        ColumnInfo c;
        c.name = rows.value(r, "name").toString();
        const QString type = rows.value(r, "type").toString().toUpper();
        const auto match = sizePattern.match(type);
        c.size = match.hasMatch() ? match.captured(1).toInt() : 0;
        c.kind = TableSchema::kindOf(type, c.size);
        c.identity = autoIncrement && type == QLatin1String("INTEGER") && rows.value(r, "pk").toInt() == 1 &&
                     keyColumns == 1;
        c.defaultExpr = rows.value(r, "dflt_value").toString();
        c.notNull = rows.value(r, "notnull").toInt() != 0;
        if (c.identity)
            c.kind = ColumnKind::AutoIncrement;
        result.append(c);
    }
    return result;
}

QVector<ColumnInfo> readPostgres(TMiravaDB& db, const QString& table) {
    QueryResult rows;
    QVector<ColumnInfo> result;
    if (!db.run(
            "SELECT column_name, data_type, character_maximum_length, column_default, is_identity, "
            "is_nullable "
            "FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = lower(?) "
            "ORDER BY ordinal_position",
            {table}, &rows))
        return result;
    for (int r = 0; r < rows.rowCount(); ++r) {
        ColumnInfo c;
        c.name = rows.value(r, 0).toString().toUpper();
        c.size = rows.value(r, 2).toInt();
        c.kind = TableSchema::kindOf(rows.value(r, 1).toString().toUpper(), c.size);
        c.identity = rows.value(r, 4).toString() == QLatin1String("YES");
        if (c.identity)
            c.kind = ColumnKind::AutoIncrement;
        c.defaultExpr = rows.value(r, 3).toString();
        c.notNull = rows.value(r, 5).toString() == QLatin1String("NO");
        result.append(c);
    }
    return result;
}
} // namespace

ColumnKind TableSchema::kindOf(const QString& type, int size) {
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
    const QVector<ColumnInfo> read =
        db.engine() == DbEngine::PostgreSQL ? readPostgres(db, table) : readSqlite(db, table);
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
