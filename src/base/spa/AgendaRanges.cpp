/*
 * Builds overlap queries against AJANDA for a resource or a room. conflictingEntry runs them and
 * IsRangeFree turns its answer into yes or no; any read failure stores the database message in
 * m_lastError and yields nothing.
 */
#include "spa/AgendaRanges.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"

#include <QSqlError>
#include <QStringList>

namespace mirava {

AgendaRanges::AgendaRanges(TMiravaDB& db) : m_db(db) {}

QString AgendaRanges::overlapCondition(const SqlDialect& d, const QString& alias) {
    // Strict comparisons: an entry from 10:00 to 11:00 and a range from 11:00 to 12:00 give FINISH
    // 11:00 > 11:00 false, so they do not meet. A null DURUM counts as 0, and START goes through
    // the dialect's quoting.
    return alias + ".ID <> ? AND COALESCE(" + alias + ".DURUM, 0) < 9 AND " + alias + "." +
           d.quoteIdentifier("START") + " < ? AND " + alias + ".FINISH > ?";
}

std::optional<int> AgendaRanges::conflictingEntry(int rowId, const AgendaResource& resource,
                                                  const QDateTime& start, const QDateTime& finish) {
    // One indexed statement per column a resource is named in: an OR of two columns would make the
    // engines read the whole agenda.
    QStringList owners;
    switch (resource.kind) {
    case AgendaResource::Staff:
        // Staff are checked in the first staff column, then the second; a hit in the first returns
        // without the second query.
        owners << QStringLiteral("A.GOREVLIID = ?") << QStringLiteral("A.GOREVLIID2 = ?");
        break;
    case AgendaResource::Room:
        owners << QStringLiteral("A.MEKANID = ?");
        break;
    case AgendaResource::Equipment:
        owners << QStringLiteral("A.ALETID = ?");
        break;
    }
    const SqlDialect& d = m_db.dialect();
    for (const QString& owner : owners) {
        QueryResult rows;
        QSqlError error;
        if (!m_db.run("SELECT A.ID FROM AJANDA A WHERE " + owner + " AND " + overlapCondition(d, "A") +
                          d.limitClause(1),
                      {resource.id, rowId, finish, start}, &rows, nullptr, &error)) {
            m_lastError = TMiravaDB::errorText(error);
            // Returns at once, so a later column is not queried after an error.
            return std::nullopt;
        }
        if (!rows.isEmpty())
            return rows.value(0, 0).toInt();
    }
    return 0;
}

std::optional<bool> AgendaRanges::IsRangeFree(int rowId, const AgendaResource& resource,
                                              const QDateTime& start, const QDateTime& finish) {
    const auto conflict = conflictingEntry(rowId, resource, start, finish);
    if (!conflict)
        return std::nullopt;
    // A conflict id of 0 means free.
    return *conflict == 0;
}

std::optional<AgendaRanges::RoomUsage> AgendaRanges::roomUsage(int rowId, int roomId, const QDateTime& start,
                                                               const QDateTime& finish) {
    const SqlDialect& d = m_db.dialect();
    const QString sql = "SELECT COUNT(*), SUM(CASE WHEN A." + d.quoteIdentifier("OPTIONS") +
                        " = 2 THEN 1 ELSE 0 END) FROM AJANDA A WHERE " + overlapCondition(d, "A") +
                        " AND A.MEKANID = ?";
    QueryResult rows;
    QSqlError error;
    if (!m_db.run(sql, {rowId, finish, start, roomId}, &rows, nullptr, &error)) {
        m_lastError = TMiravaDB::errorText(error);
        return std::nullopt;
    }
    // SUM over no rows is NULL, which reads as 0, so an empty room gives 0 bookings and not
    // closed; entries with OPTIONS 2 are counted among the bookings as well.
    return RoomUsage{rows.value(0, 0).toInt(), rows.value(0, 1).toInt() > 0};
}

} // namespace mirava
