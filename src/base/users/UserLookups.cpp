/*
 * Reads the option lists of the user and branch screens with plain queries through two local
 * helpers, one taking the first column as text, the other a key and a display text per row. A
 * failed query yields an empty list rather than an error, so a screen just shows no choices.
 */
#include "users/UserLookups.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "datamodule/TFSDM.h"
#include "foundation/SqlQuote.h"
#include "users/UserAccounts.h"
#include "users/UserGroups.h"

namespace mirava {

UserLookups::UserLookups(TFSDM& dm) : m_dm(dm) {}

namespace {
QStringList firstColumn(TMiravaDB& db, const QString& sql) {
    QStringList values;
    QueryResult rows;
    if (db.run(sql, {}, &rows)) {
        for (int r = 0; r < rows.rowCount(); ++r)
            values.append(rows.value(r, 0).toString());
    }
    return values;
}

QVector<UserLookups::Choice> choices(TMiravaDB& db, const QString& sql) {
    QVector<UserLookups::Choice> found;
    QueryResult rows;
    if (db.run(sql, {}, &rows)) {
        for (int r = 0; r < rows.rowCount(); ++r)
            found.append({rows.value(r, 0), rows.value(r, 1).toString()});
    }
    return found;
}
} // namespace

QStringList UserLookups::groups() const {
    // Uses UserGroups::condition(), so it lists the same rows the group screen treats as groups.
    return firstColumn(m_dm.DB(), "SELECT KODU FROM " + UserAccounts(m_dm).table() + " WHERE " +
                                      UserGroups::condition() + " ORDER BY KODU");
}

QString UserLookups::groupFilter(const QString& group) {
    return UserGroups::condition() + " AND KODU = " + SqlQuote(group);
}

QStringList UserLookups::languages() const {
    const QStringList codes = firstColumn(m_dm.DBSetup(), "SELECT LANGCODE FROM LANGCODE ORDER BY LANGCODE");
    // An empty table and a failed query both fall back to the two codes.
    return codes.isEmpty() ? QStringList{"TR", "EN"} : codes;
}

QVector<UserLookups::Choice> UserLookups::branches() const {
    // COALESCE keeps a branch with no code or no name from turning the whole text NULL under ||.
    return choices(m_dm.DB(), "SELECT SUBEID, COALESCE(SUBEKODU, '') || ' ' || COALESCE(SUBEADI, '') FROM "
                              "SUBELER ORDER BY SUBEKODU");
}

QVector<UserLookups::Choice> UserLookups::stores() const {
    // Stores have no separate name here: the id is both key and text.
    return choices(m_dm.DB(), "SELECT DEPOID, DEPOID FROM DEPO ORDER BY DEPOID");
}

QVector<UserLookups::Choice> UserLookups::companies() const {
    return choices(m_dm.DB(), "SELECT ID, ADI FROM SUBEFIRMALAR ORDER BY ADI");
}

} // namespace mirava
