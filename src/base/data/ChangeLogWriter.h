#pragma once

#include "data/TableSchema.h"

#include <QVariant>
#include <QVector>

namespace mirava {

class TMiravaDB;

// Writes the rows of LOG: one per changed or deleted record of a logged table, with the record's
// values as text so a deleted record can be put back. Secrets never reach the log.
class ChangeLogWriter {
public:
    explicit ChangeLogWriter(TMiravaDB& db);

    // Nothing is written when no logged field differs.
    bool logChange(const QString& table, const QVector<ColumnInfo>& fields, const QVector<QVariant>& old,
                   const QVector<QVariant>& current);
    bool logDelete(const QString& table, const QVector<ColumnInfo>& fields, const QVector<QVariant>& values);

    static bool isLoggedTable(const QString& table);
    static bool isLoggedField(const QString& table, const ColumnInfo& field);
    // A value as the log shows it: Turkish dates and decimal commas, as the restore reads them.
    static QString valueText(const QVariant& value, ColumnKind kind);

    const QString& lastError() const { return m_error; }

private:
    bool write(const QString& table, const QString& action, const QString& key, const QString& change,
               const QString& content);

    TMiravaDB& m_db;
    QString m_error;
};

} // namespace mirava
