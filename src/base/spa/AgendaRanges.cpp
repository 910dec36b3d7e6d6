#include "spa/AgendaRanges.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"

#include <QSqlError>

namespace mirava {

AgendaRanges::AgendaRanges(TMiravaDB& db) : m_db(db) {}

QString AgendaRanges::overlapCondition(const SqlDialect& d, const QString& alias) {
    return alias + ".ID <> ? AND COALESCE(" + alias + ".DURUM, 0) < 9 AND " + alias + "." +
           d.quoteIdentifier("START") + " < ? AND " + alias + ".FINISH > ?";
}

std::optional<int> AgendaRanges::conflictingEntry(int rowId, const AgendaResource& resource,
                                                  const QDateTime& start, const QDateTime& finish) {
    QString owner;
    QVariantList params{rowId, finish, start};
    switch (resource.kind) {
    case AgendaResource::Staff:
        owner = QStringLiteral("(A.GOREVLIID = ? OR A.GOREVLIID2 = ?)");
        params << resource.id << resource.id;
        break;
    case AgendaResource::Room:
        owner = QStringLiteral("A.MEKANID = ?");
        params << resource.id;
        break;
    case AgendaResource::Equipment:
        owner = QStringLiteral("A.ALETID = ?");
        params << resource.id;
        break;
    }
    const SqlDialect& d = m_db.dialect();
    const QString sql =
        "SELECT A.ID FROM AJANDA A WHERE " + overlapCondition(d, "A") + " AND " + owner + d.limitClause(1);
    QueryResult rows;
    QSqlError error;
    if (!m_db.run(sql, params, &rows, nullptr, &error)) {
        m_lastError = TMiravaDB::errorText(error);
        return std::nullopt;
    }
    return rows.isEmpty() ? 0 : rows.value(0, 0).toInt();
}

std::optional<bool> AgendaRanges::IsRangeFree(int rowId, const AgendaResource& resource,
                                              const QDateTime& start, const QDateTime& finish) {
    const auto conflict = conflictingEntry(rowId, resource, start, finish);
    if (!conflict)
        return std::nullopt;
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
    return RoomUsage{rows.value(0, 0).toInt(), rows.value(0, 1).toInt() > 0};
}

} // namespace mirava
