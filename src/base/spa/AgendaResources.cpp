/*
 * Reads the general places and the active resource columns of a place from the lookup tables,
 * turning each row into a Place or a Column; any failed query raises a MiravaError carrying the
 * database message.
 */
#include "spa/AgendaResources.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "foundation/MiravaError.h"

#include <QSqlError>

namespace mirava {

namespace {

QueryResult agendaResourceRows(TMiravaDB& db, const QString& sql, const QVariantList& params) {
    QueryResult rows;
    QSqlError error;
    if (!db.run(sql, params, &rows, nullptr, &error))
        throw MiravaError(TMiravaDB::errorText(error));
    return rows;
}

} // namespace

AgendaResources::AgendaResources(TMiravaDB& db) : m_db(db) {}

QVector<AgendaResources::Place> AgendaResources::places() {
    const QueryResult rows = agendaResourceRows(
        m_db, QStringLiteral("SELECT GMEKANID, GMEKAN FROM KRGMEKAN ORDER BY GMEKAN, GMEKANID"), {});
    QVector<Place> places;
    for (int r = 0; r < rows.rowCount(); ++r)
        places.append({rows.value(r, 0).toInt(), rows.value(r, 1).toString()});
    return places;
}

QVector<AgendaResources::Column> AgendaResources::columns(AgendaResource::Kind kind, int placeId) {
    QString sql;
    switch (kind) {
    case AgendaResource::Staff:
        sql = QStringLiteral("SELECT GOREVLIID, GOREVLIADI FROM KRGOREVLI WHERE AKTIF = 1 %1 "
                             "ORDER BY SIRANO, GOREVLIADI, GOREVLIID");
        break;
    case AgendaResource::Room:
        sql = QStringLiteral(
            "SELECT MEKANID, MEKANADI FROM KRMEKAN WHERE AKTIF = 1 %1 ORDER BY MEKANADI, MEKANID");
        break;
    case AgendaResource::Equipment:
        sql =
            QStringLiteral("SELECT ALETID, ALETADI FROM KRALET WHERE AKTIF = 1 %1 ORDER BY ALETADI, ALETID");
        break;
    }
    // The place filter and its parameter go in together, so the "?" count matches in both cases;
    // placeId 0 leaves %1 empty and lists every place.
    QVariantList params;
    if (placeId != 0)
        params.append(placeId);
    const QueryResult rows = agendaResourceRows(
        m_db, sql.arg(placeId != 0 ? QStringLiteral("AND GMEKANID = ?") : QString()), params);
    QVector<Column> columns;
    for (int r = 0; r < rows.rowCount(); ++r)
        columns.append({{kind, rows.value(r, 0).toInt()}, rows.value(r, 1).toString()});
    return columns;
}

} // namespace mirava
