/*
 * Turns a failed statement's QSqlError into a kind (duplicate key, not null or foreign key) plus
 * the column or referencing table involved, in upper case. PostgreSQL errors are classified by
 * their SQLSTATE code and then by message text. Other engines are classified by SQLite message
 * text, and a foreign-key failure there is traced by querying the schema for a table that still
 * refers to the key. An error matching none of these leaves the info at its defaults.
 */
#include "screens/DbErrorInfo.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "foundation/SqlQuote.h"

#include <QRegularExpression>

namespace mirava {

namespace {
QString captured(const QString& text, const QString& pattern) {
    const auto match = QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption).match(text);
    // The first capture group is returned, or empty text when there is no match.
    return match.hasMatch() ? match.captured(1) : QString();
}

// The embedded engine reports only "FOREIGN KEY constraint failed": find a table whose key refers
// to `table` and that still holds a row pointing at `key`.
QString referencingTableOf(TMiravaDB& db, const QString& table, const QVariant& key) {
    QueryResult tables;
    // If the table list cannot be read, no table is named.
    if (!db.run("SELECT name FROM sqlite_master WHERE type = 'table'", {}, &tables))
        return {};
    for (int t = 0; t < tables.rowCount(); ++t) {
        const QString candidate = tables.value(t, 0).toString();
        QueryResult links;
        db.run("SELECT \"from\", \"to\" FROM pragma_foreign_key_list(" + SqlQuote(candidate) +
                   ") WHERE upper(\"table\") = upper(?)",
               {table}, &links);
        for (int l = 0; l < links.rowCount(); ++l) {
            QueryResult rows;
            // The first table in sqlite_master order with a matching row is returned.
            db.run("SELECT 1 FROM " + db.dialect().quoteIdentifier(candidate) + " WHERE " +
                       db.dialect().quoteIdentifier(links.value(l, 0).toString()) + " = ? LIMIT 1",
                   {key}, &rows);
            if (!rows.isEmpty())
                return candidate;
        }
    }
    return {};
}
} // namespace

DbErrorInfo DbErrorInfo::classify(const QSqlError& error, TMiravaDB& db, const QString& table,
                                  const QVariant& key) {
    DbErrorInfo info;
    const QString text = error.databaseText() + " " + error.driverText();
    const QString code = error.nativeErrorCode();
    if (db.engine() == DbEngine::PostgreSQL) {
        // These are PostgreSQL's unique_violation (23505), not_null_violation (23502) and
        // foreign_key_violation (23503).
        if (code == QLatin1String("23505")) {
            info.kind = Kind::DuplicateKey;
            // "Key (KOD)=(5) already exists" gives "KOD". A key over several columns gives them
            // all, as in "A, B".
            info.column = captured(text, QStringLiteral("Key \\(([^)]+)\\)")).toUpper();
        } else if (code == QLatin1String("23502")) {
            info.kind = Kind::NotNull;
            info.column = captured(text, QStringLiteral("column \"([^\"]+)\"")).toUpper();
        } else if (code == QLatin1String("23503")) {
            info.kind = Kind::ForeignKey;
            info.referencingTable =
                captured(text, QStringLiteral("referenced from table \"([^\"]+)\"")).toUpper();
            // When the "referenced from table" wording is absent, the table after the constraint
            // name is used.
            if (info.referencingTable.isEmpty())
                info.referencingTable =
                    captured(text, QStringLiteral("constraint \"[^\"]+\" on table \"([^\"]+)\"")).toUpper();
        }
        return info;
    }
    if (text.contains(QLatin1String("UNIQUE constraint failed")) ||
        text.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive)) {
        info.kind = Kind::DuplicateKey;
        // "UNIQUE constraint failed: CARI.KOD" gives "KOD". For a key over several columns only
        // the first is captured.
        info.column = captured(text, QStringLiteral("constraint failed: [^.]+\\.(\\w+)")).toUpper();
    } else if (text.contains(QLatin1String("NOT NULL constraint failed"))) {
        info.kind = Kind::NotNull;
        info.column = captured(text, QStringLiteral("constraint failed: [^.]+\\.(\\w+)")).toUpper();
    } else if (text.contains(QLatin1String("FOREIGN KEY constraint failed"))) {
        info.kind = Kind::ForeignKey;
        // This relies on the table and key given by the caller, and stays empty when no
        // referencing row is found.
        info.referencingTable = referencingTableOf(db, table, key).toUpper();
    }
    return info;
}

} // namespace mirava
