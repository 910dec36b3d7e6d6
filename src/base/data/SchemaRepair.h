#pragma once

#include "data/TableDef.h"

#include <QStringList>

namespace mirava {

class TMiravaDB;

// Brings a table up to its declaration: creates it with its primary key when missing, adds the
// columns it lacks, widens text columns narrower than declared and makes columns declared NOT NULL
// with a default so. Wider columns are left alone.
// Every statement tests first, so it is safe while other workstations work.
class SchemaRepair {
public:
    explicit SchemaRepair(TMiravaDB& db);

    bool createTableIfMissing(const TableDef& table);
    // A unique index on the key, for tables made before they had a primary key (the counters and
    // the settings rely on one row per key).
    bool ensureKeyIndex(const TableDef& table);
    // The table's declared look-up indexes, made when missing.
    bool ensureIndexes(const TableDef& table);
    // Returns the columns added; `error` receives the first failure.
    QStringList addMissingColumns(const QString& table, const QVector<FieldDef>& fields);
    QStringList widenColumns(const QString& table, const QVector<FieldDef>& fields);
    // Columns declared NOT NULL with a default that still allow empty values: their empty values
    // take the default, and from then on the column refuses them. Each column in one transaction.
    QStringList requireNotNull(const QString& table, const QVector<FieldDef>& fields);
    // The column definition as created: name, type and, where declared, NOT NULL with the default.
    QString columnSql(const FieldDef& field) const;

    const QString& lastError() const { return m_error; }

private:
    bool exec(const QString& sql);

    TMiravaDB& m_db;
    QString m_error;
};

} // namespace mirava
