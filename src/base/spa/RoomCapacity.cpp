/*
 * Answers the room picker's two questions from the database: which active rooms suit both a
 * service and a staff member, and whether a chosen room is full over a time span. Failures return
 * nullopt and leave the message in lastError.
 */
#include "spa/RoomCapacity.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "spa/AgendaRanges.h"
#include "spa/BookingPlacer.h"

#include <QSqlError>

namespace mirava {

RoomCapacity::RoomCapacity(TMiravaDB& db) : m_db(db) {}

std::optional<QVector<RoomCapacity::Room>> RoomCapacity::offeredRooms(int serviceId, int staffId) {
    QueryResult rows;
    QSqlError error;
    // A room is offered only when it appears in both link tables. A NULL AKTIF counts as active.
    if (!m_db.run(
            "SELECT M.MEKANID, M.MEKANADI FROM KRMEKAN M WHERE COALESCE(M.AKTIF, 1) <> 0 AND M.MEKANID IN "
            "(SELECT MEKANID FROM KRMEKANHIZMET WHERE HIZMETID = ?) AND M.MEKANID IN (SELECT MEKANID FROM "
            "KRMEKANGOREVLI WHERE GOREVLIID = ?) ORDER BY M.MEKANADI, M.MEKANID",
            {serviceId, staffId}, &rows, nullptr, &error)) {
        m_lastError = TMiravaDB::errorText(error);
        return std::nullopt;
    }
    QVector<Room> rooms;
    for (int r = 0; r < rows.rowCount(); ++r)
        rooms.append({rows.value(r, 0).toInt(), rows.value(r, 1).toString()});
    return rooms;
}

std::optional<RoomCapacity::Check> RoomCapacity::check(int entryId, int roomId, const QDateTime& start,
                                                       const QDateTime& finish) {
    QueryResult room;
    QSqlError error;
    if (!m_db.run("SELECT MEKANADI, KAPASITE FROM KRMEKAN WHERE MEKANID = ?", {roomId}, &room, nullptr,
                  &error)) {
        m_lastError = TMiravaDB::errorText(error);
        return std::nullopt;
    }
    AgendaRanges ranges(m_db);
    const auto usage = ranges.roomUsage(entryId, roomId, start, finish);
    if (!usage) {
        m_lastError = ranges.lastError();
        return std::nullopt;
    }
    Check check;
    // A zero, negative or NULL capacity is taken as 1, so a room without a capacity holds one
    // booking.
    check.capacity = room.value(0, 1).toInt() > 0 ? room.value(0, 1).toInt() : 1;
    check.usage = usage->bookings;
    // Example: capacity 2 with 2 bookings leaves 0 free, so the question is built. With 1 booking,
    // 1 place is free and no question is asked.
    check.needsQuestion = check.usage > 0 && check.capacity - check.usage <= 0;
    if (check.needsQuestion)
        check.question =
            BookingPlacer::capacityQuestion(room.value(0, 0).toString(), check.capacity, check.usage);
    return check;
}

} // namespace mirava
