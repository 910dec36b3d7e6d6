/*
 * Issues DDL through TMiravaDB::run to bring a table towards its TableDef. Each step reads the
 * table's columns with TableSchema::columns, and each step that alters the table then calls
 * TableSchema::invalidate so the next read sees the change. A failing statement does not stop a
 * loop. exec keeps only the first failure, together with its SQL, in m_error, so lastError reports
 * the earliest failure of this object.
 */
#include "data/SchemaRepair.h"

#include "data/TMiravaDB.h"
#include "data/TableSchema.h"

#include <algorithm>

namespace mirava {

SchemaRepair::SchemaRepair(TMiravaDB& db) : m_db(db) {}

bool SchemaRepair::exec(const QString& sql) {
    QSqlError error;
    if (m_db.run(sql, {}, nullptr, nullptr, &error))
        return true;
    // m_error is never cleared here, so once it holds a failure, later failures are not recorded.
    if (m_error.isEmpty())
        m_error = TMiravaDB::errorText(error) + " : " + sql;
    return false;
}

QString SchemaRepair::columnSql(const FieldDef& field) const {
    const SqlDialect& d = m_db.dialect();
    const QString column = d.quoteIdentifier(field.name) + " " + d.columnType(field.kind, field.size);
    // Example: {"ADI", Text, 40, "''"} gives ADI VARCHAR(40) NOT NULL DEFAULT ''. An empty default
    // leaves just the name and type.
    return field.notNullDefault.isEmpty() ? column : column + " NOT NULL DEFAULT " + field.notNullDefault;
}

bool SchemaRepair::createTableIfMissing(const TableDef& table) {
    const SqlDialect& d = m_db.dialect();
    // Any column at all means the table exists, and nothing more is checked. An empty list means
    // it is missing.
    if (!TableSchema::columns(m_db, table.name).isEmpty())
        return true;
    QStringList columns;
    for (const FieldDef& field : table.fields) {
        QString column = columnSql(field);
        // The first declared field is the key. A key that is not an identity column is made NOT
        // NULL, and a Guid key also defaults to a new id, so an insert without a key still gets
        // one.
        if (&field == &table.fields.first() && field.kind != ColumnKind::AutoIncrement)
            column += field.kind == ColumnKind::Guid ? " NOT NULL DEFAULT " + d.newGuidExpr()
                                                     : QStringLiteral(" NOT NULL");
        columns.append(column);
    }
    // Only a key that is not an identity column gets a named PRIMARY KEY constraint here.
    if (table.key().kind != ColumnKind::AutoIncrement)
        columns.append("CONSTRAINT PK_" + table.name + " PRIMARY KEY (" +
                       d.quoteIdentifier(table.key().name) + ")");
    const bool ok =
        exec("CREATE TABLE IF NOT EXISTS " + d.quoteIdentifier(table.name) + " (" + columns.join(", ") + ")");
    // The cache is invalidated even when the create fails, so the columns are read again next
    // time.
    TableSchema::invalidate(m_db, table.name);
    return ok;
}

bool SchemaRepair::ensureIndexes(const TableDef& table) {
    const SqlDialect& d = m_db.dialect();
    bool ok = true;
    for (const QStringList& columns : table.indexes) {
        QStringList quoted;
        for (const QString& column : columns)
            quoted.append(d.quoteIdentifier(column));
        // exec comes before `&& ok`, so every index is still tried after a failure. Example: table
        // AJANDA with columns {TARIH, KOD} gives IX_AJANDA_TARIH_KOD.
        ok = exec("CREATE INDEX IF NOT EXISTS IX_" + table.name + "_" + columns.join('_') + " ON " +
                  d.quoteIdentifier(table.name) + " (" + quoted.join(", ") + ")") &&
             ok;
    }
    return ok;
}

bool SchemaRepair::ensureKeyIndex(const TableDef& table) {
    const SqlDialect& d = m_db.dialect();
    return exec("CREATE UNIQUE INDEX IF NOT EXISTS IX_" + table.name + " ON " +
                d.quoteIdentifier(table.name) + " (" + d.quoteIdentifier(table.key().name) + ")");
}

QStringList SchemaRepair::addMissingColumns(const QString& table, const QVector<FieldDef>& fields) {
    const QVector<ColumnInfo> existing = TableSchema::columns(m_db, table);
    QStringList added;
    for (const FieldDef& field : fields) {
        const bool present = std::any_of(existing.begin(), existing.end(), [&field](const ColumnInfo& c) {
            return c.name.compare(field.name, Qt::CaseInsensitive) == 0;
        });
        // An identity column cannot be added to a table that has rows; it is only ever a key.
        if (present || field.kind == ColumnKind::AutoIncrement)
            continue;
        if (exec("ALTER TABLE " + m_db.dialect().quoteIdentifier(table) + " ADD " + columnSql(field)))
            added.append(field.name);
    }
    TableSchema::invalidate(m_db, table);
    return added;
}

QStringList SchemaRepair::widenColumns(const QString& table, const QVector<FieldDef>& fields) {
    QStringList widened;
    // On an engine that does not enforce text size, nothing is read or altered and the list comes
    // back empty.
    if (!m_db.dialect().enforcesTextSize())
        return widened;
    const QVector<ColumnInfo> existing = TableSchema::columns(m_db, table);
    for (const FieldDef& field : fields) {
        for (const ColumnInfo& column : existing) {
            // Only text columns declared as text and stored smaller are widened. Example: a stored
            // VARCHAR(20) declared 40 becomes VARCHAR(40), while a stored VARCHAR(60) stays as it
            // is.
            if (field.kind != ColumnKind::Text || column.kind != ColumnKind::Text ||
                column.name.compare(field.name, Qt::CaseInsensitive) != 0 || column.size >= field.size)
                continue;
            if (exec("ALTER TABLE " + m_db.dialect().quoteIdentifier(table) + " ALTER COLUMN " +
                     m_db.dialect().quoteIdentifier(field.name) + " TYPE " +
                     m_db.dialect().columnType(ColumnKind::Text, field.size)))
                widened.append(field.name);
        }
    }
    TableSchema::invalidate(m_db, table);
    return widened;
}

QStringList SchemaRepair::requireNotNull(const QString& table, const QVector<FieldDef>& fields) {
    const QVector<ColumnInfo> existing = TableSchema::columns(m_db, table);
    QStringList changed;
    for (const FieldDef& field : fields) {
        const bool allowsEmpty = std::any_of(existing.begin(), existing.end(), [&field](const ColumnInfo& c) {
            return !c.notNull && c.name.compare(field.name, Qt::CaseInsensitive) == 0;
        });
        // The column is skipped when it has no declared default, when it is missing, or when it
        // already refuses empty values.
        if (field.notNullDefault.isEmpty() || !allowsEmpty)
            continue;
        const QStringList statements = m_db.dialect().makeNotNullSql(
            table, field.name, m_db.dialect().columnType(field.kind, field.size), field.notNullDefault);
        // Half a change would leave the values in a column of another name.
        const bool own = !m_db.inTransaction();
        // When the caller already has a transaction open, the statements join it, and nothing is
        // committed or rolled back here.
        if (own)
            m_db.StartTrans();
        // all_of stops at the first failing statement.
        bool ok = std::all_of(statements.begin(), statements.end(),
                              [this](const QString& sql) { return exec(sql); });
        if (own && ok)
            ok = m_db.commitTrans();
        else if (own)
            m_db.rollbackTrans();
        // A column counts as changed only when every statement succeeded and, where this code owns
        // the transaction, the commit succeeded.
        if (ok)
            changed.append(field.name);
    }
    TableSchema::invalidate(m_db, table);
    return changed;
}

} // namespace mirava
