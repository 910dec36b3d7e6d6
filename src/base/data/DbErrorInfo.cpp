/*
 * Turns a failed write's QSqlError into a DbErrorInfo through the dialect's classifyError. When a
 * foreign-key refusal names no referencing table, it searches the tables whose foreign keys point
 * at the given table for one that still holds a row with the key.
 */
#include "data/DbErrorInfo.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"

#include <QRegularExpression>

namespace mirava {

namespace {
// A table whose foreign key refers to `table` and that still holds a row pointing at `key`.
QString referencingTableOf(TMiravaDB& db, const QString& table, const QVariant& key) {
    const SqlDialect& d = db.dialect();
    QueryResult links;
    // Each link row gives a referencing table in column 0 and its column in column 1. The first
    // table with a matching row is returned, upper-cased. A failed link query gives empty text,
    // and a failed per-table query counts as no match.
    if (!db.run(d.referencingColumnsSql(), {table}, &links))
        return {};
    for (int l = 0; l < links.rowCount(); ++l) {
        QueryResult rows;
        db.run("SELECT 1 FROM " + d.quoteIdentifier(links.value(l, 0).toString()) + " WHERE " +
                   d.quoteIdentifier(links.value(l, 1).toString()) + " = ?" + d.limitClause(1),
               {key}, &rows);
        if (!rows.isEmpty())
            return links.value(l, 0).toString().toUpper();
    }
    return {};
}
} // namespace

QString DbErrorInfo::captured(const QString& text, const QString& pattern) {
    const auto match = QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption).match(text);
    return match.hasMatch() ? match.captured(1).toUpper() : QString();
}

DbErrorInfo DbErrorInfo::classify(const QSqlError& error, TMiravaDB& db, const QString& table,
                                  const QVariant& key) {
    DbErrorInfo info = db.dialect().classifyError(error);
    if (info.kind == Kind::ForeignKey && info.referencingTable.isEmpty())
        info.referencingTable = referencingTableOf(db, table, key);
    return info;
}

} // namespace mirava
