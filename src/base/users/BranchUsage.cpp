/*
 * Finds the first database table with a SUBEID column that has a row for the given branch.
 */
#include "users/BranchUsage.h"

#include "data/TMiravaDB.h"
#include "users/MustRun.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace mirava {

BranchUsage::BranchUsage(TMiravaDB& db) : m_db(db) {}

QString BranchUsage::usedIn(int branchId) {
    static const QStringList ignored{"SUBELER", "USER", "ERISIM"};
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!m_db.ensureOpen())
        return {};
    const QSqlDatabase database = m_db.database();
    for (const QString& table : database.tables(QSql::Tables)) {
        // Only names made of letters, digits and underscores that do not start with a digit are
        // queried. The branch table, the user table and the access log are skipped.
        if (!plainName.match(table).hasMatch() || ignored.contains(table, Qt::CaseInsensitive) ||
            !database.record(table).contains(QStringLiteral("SUBEID")))
            continue;
        QueryResult rows;
        // One row is enough to show use, so the query is limited to a single row. The first table
        // found is returned upper-cased.
        mustRun(m_db,
                "SELECT 1 FROM " + m_db.dialect().quoteIdentifier(table) + " WHERE SUBEID = ?" +
                    m_db.dialect().limitClause(1),
                {branchId}, &rows);
        if (!rows.isEmpty())
            return table.toUpper();
    }
    return {};
}

} // namespace mirava
