/*
 * Places or moves one agenda row, or only checks its resources, inside one database transaction.
 * place() opens the transaction and commits only when placeLocked() returns Placed. placeLocked()
 * locks and reads the row, works out the finish, applies the agenda's time locks, calls
 * lockAndTest() and then writes the row. admit() uses the same lockAndTest() for a caller already
 * inside a transaction and writes nothing. lockAndTest() locks the staff, room and equipment rows
 * through lockResource(), which reports through m_error, and only then asks AgendaRanges for
 * conflicts and room usage.
 */
#include "spa/BookingPlacer.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "spa/AgendaMoves.h"
#include "spa/AgendaRanges.h"
#include "spa/ResourcesId.h"

#include <QSqlError>
#include <algorithm>

namespace mirava {

namespace {

// An id of 0 means no resource and becomes a null int, so the column is written as NULL rather
// than 0.
QVariant placerId(int id) {
    return id != 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::Int));
}

} // namespace

BookingPlacer::BookingPlacer(TMiravaDB& db, const SpaSettings& settings) : m_db(db), m_settings(settings) {}

QString BookingPlacer::staffBusyText(const QString& name) {
    return QStringLiteral("Girilen tarih aralığında %1 isimli personel için başka bir rezervasyon var.")
        .arg(name);
}

QString BookingPlacer::roomBusyText(const QString& name) {
    return QStringLiteral("Girilen tarih aralığında %1 isimli mekan için başka bir rezervasyon var.")
        .arg(name);
}

QString BookingPlacer::equipmentBusyText(const QString& name) {
    return QStringLiteral("Girilen tarih aralığında %1 isimli alet için başka bir rezervasyon var.")
        .arg(name);
}

QString BookingPlacer::capacityQuestion(const QString& room, int capacity, int usage) {
    return QStringLiteral("%1 isimli mekanın kapasitesi : %2, Şuan toplam kullanım : %3, Kapasitenin üzerine "
                          "çıkılacak. Yinede devam edilsin mi?")
        .arg(room)
        .arg(capacity)
        .arg(usage);
}

std::optional<QString> BookingPlacer::lockResource(const char* table, const char* idColumn,
                                                   const char* nameColumn, int id, QVariant* capacity) {
    QueryResult rows;
    QSqlError error;
    // For the room with capacity this builds "SELECT MEKANADI, KAPASITE FROM KRMEKAN WHERE MEKANID
    // = ?" followed by the dialect's row-lock clause, so the name and capacity are read under the
    // lock.
    const QString sql =
        QStringLiteral("SELECT %1%4 FROM %2 WHERE %3 = ?")
            .arg(QString::fromLatin1(nameColumn), QString::fromLatin1(table), QString::fromLatin1(idColumn),
                 capacity ? QStringLiteral(", KAPASITE") : QString()) +
        m_db.dialect().lockRowsClause();
    // A failed query leaves its message in m_error, while a missing row clears m_error; callers
    // use that difference to tell a refusal from a failure.
    if (!m_db.run(sql, {id}, &rows, nullptr, &error)) {
        m_error = TMiravaDB::errorText(error);
        return std::nullopt;
    }
    if (rows.isEmpty()) {
        m_error.clear();
        return std::nullopt;
    }
    // KAPASITE is the second column only when a capacity was asked for.
    if (capacity)
        *capacity = rows.value(0, 1);
    return rows.value(0, 0).toString();
}

PlacementOutcome BookingPlacer::place(const BookingPlacement& placement) {
    TransactionScope scope(m_db);
    if (!scope.isActive())
        return failed(TMiravaDB::errorText(scope.error()));
    // Only a Placed outcome is committed. Refusals, capacity questions and failures return without
    // commit(), and a failed commit turns Placed into Failed.
    PlacementOutcome outcome = placeLocked(placement);
    if (outcome.placed() && !scope.commit())
        return failed(TMiravaDB::errorText(scope.error()));
    return outcome;
}

PlacementOutcome BookingPlacer::placeLocked(const BookingPlacement& placement) {
    const SqlDialect& d = m_db.dialect();
    QueryResult entry;
    QSqlError error;
    // The row is locked first and alone: a lock cannot reach across the outer join that reads its service.
    if (!m_db.run("SELECT ID FROM AJANDA WHERE ID = ?" + d.lockRowsClause(), {placement.entryId}, &entry,
                  nullptr, &error) ||
        !m_db.run("SELECT A.DURUM, A." + d.quoteIdentifier("START") +
                      ", A.FINISH, H.SURE, H.AKTIF, A.HIZMETID "
                      "FROM AJANDA A LEFT JOIN KRHIZMET H ON H.HIZMETID = A.HIZMETID WHERE A.ID = ?",
                  {placement.entryId}, &entry, nullptr, &error))
        return failed(TMiravaDB::errorText(error));
    // A DURUM of 9 or more is treated the same as a missing row.
    if (entry.isEmpty() || entry.value(0, 0).toInt() >= 9)
        return refused(entryMissingText());
    const QVariant durum = entry.value(0, 0);
    const QDateTime oldStart = QueryResult::toDateTime(entry.value(0, 1));
    const QDateTime oldFinish = QueryResult::toDateTime(entry.value(0, 2));
    // A row without a valid START has never been placed and counts as pending.
    const bool pending = !oldStart.isValid();
    // Only a pending row needs its service. A null HIZMETID passes, but a HIZMETID whose service
    // is not found or has AKTIF other than 1 is refused, since a missing joined row reads AKTIF as
    // 0.
    if (pending && !entry.value(0, 5).isNull() && entry.value(0, 4).toInt() != 1)
        return refused(serviceMissingText());
    const QDateTime start = placement.start;
    // Without a finish, the service's SURE is turned into agenda minutes. If that gives 45, the
    // finish is the start plus 2700 seconds.
    const QDateTime finish =
        placement.finish.isValid()
            ? placement.finish
            : start.addSecs(60LL * AgendaMoves::agendaMinutes(entry.value(0, 3).toInt()));
    if (!start.isValid() || finish <= start)
        return refused(rangeText());
    const AgendaMoves moves(m_db, m_settings);
    // The new range must be changeable. A row that is already placed must also be allowed to leave
    // its old range with its current DURUM.
    if (!moves.IsChangeable(start, finish, placement.now) ||
        (!pending && !moves.canBeginDrag(oldStart, oldFinish, durum, placement.now)))
        return refused(lockedText());
    // Resources are locked and tested before the UPDATE, so a refusal or a capacity question
    // leaves the row untouched.
    const PlacementOutcome resources = lockAndTest(placement, start, finish);
    if (!resources.placed())
        return resources;

    int affected = 0;
    // RESOURCESID is derived from the same two staff ids that are written to GOREVLIID and
    // GOREVLIID2.
    if (!m_db.run(
            "UPDATE AJANDA SET " + d.quoteIdentifier("START") +
                " = ?, FINISH = ?, GOREVLIID = ?, GOREVLIID2 = ?, MEKANID = ?, ALETID = ?, RESOURCESID = ? "
                "WHERE ID = ?",
            {start, finish, placerId(placement.staffId), placerId(placement.secondStaffId),
             placerId(placement.roomId), placerId(placement.equipmentId),
             ResourcesId::text(placement.staffId, placement.secondStaffId), placement.entryId},
            nullptr, &affected, &error))
        return failed(TMiravaDB::errorText(error));
    // If no row was updated, the row vanished between the lock and the write.
    if (affected != 1)
        return refused(entryMissingText());
    // Returning the resources outcome hands back the start and finish actually used, including a
    // finish that was derived here.
    return resources;
}

PlacementOutcome BookingPlacer::admit(const BookingPlacement& placement) {
    // The locks taken here serve only the caller's open transaction, so without one nothing is
    // checked.
    if (!m_db.inTransaction())
        return failed(QStringLiteral("Rezervasyon yalnız açık bir işlem içinde denetlenebilir."));
    // Unlike place(), no finish is derived here, so an invalid finish is refused.
    if (!placement.start.isValid() || !placement.finish.isValid() || placement.finish <= placement.start)
        return refused(rangeText());
    return lockAndTest(placement, placement.start, placement.finish);
}

PlacementOutcome BookingPlacer::lockAndTest(const BookingPlacement& placement, const QDateTime& start,
                                            const QDateTime& finish) {
    // Resources are locked in one order on every desk, so two desks never wait for each other in a ring.
    QVector<int> staff;
    // Zero ids are skipped, and a second staff member equal to the first is locked once. Ids 7 and
    // 3 are locked as 3 and then 7.
    for (int id : {placement.staffId, placement.secondStaffId}) {
        if (id != 0 && !staff.contains(id))
            staff.append(id);
    }
    std::sort(staff.begin(), staff.end());
    QVector<QString> staffNames;
    for (int id : staff) {
        const auto name = lockResource("KRGOREVLI", "GOREVLIID", "GOREVLIADI", id);
        if (!name)
            return m_error.isEmpty() ? refused(resourceMissingText()) : failed(m_error);
        staffNames.append(*name);
    }
    QString roomName;
    QVariant capacity;
    if (placement.roomId != 0) {
        const auto name = lockResource("KRMEKAN", "MEKANID", "MEKANADI", placement.roomId, &capacity);
        if (!name)
            return m_error.isEmpty() ? refused(resourceMissingText()) : failed(m_error);
        roomName = *name;
    }
    QString equipmentName;
    if (placement.equipmentId != 0) {
        const auto name = lockResource("KRALET", "ALETID", "ALETADI", placement.equipmentId);
        if (!name)
            return m_error.isEmpty() ? refused(resourceMissingText()) : failed(m_error);
        equipmentName = *name;
    }

    // The conflict tests run only after every resource lock is held.
    AgendaRanges ranges(m_db);
    for (int i = 0; i < staff.size(); ++i) {
        const auto conflict =
            ranges.conflictingEntry(placement.entryId, {AgendaResource::Staff, staff[i]}, start, finish);
        // An empty optional means the read failed. A nonzero id is the conflicting entry, and
        // staffNames[i] names the staff member it blocks.
        if (!conflict)
            return failed(ranges.lastError());
        if (*conflict != 0)
            return refused(staffBusyText(staffNames[i]));
    }
    if (placement.equipmentId != 0) {
        const auto conflict = ranges.conflictingEntry(
            placement.entryId, {AgendaResource::Equipment, placement.equipmentId}, start, finish);
        if (!conflict)
            return failed(ranges.lastError());
        if (*conflict != 0)
            return refused(equipmentBusyText(equipmentName));
    }
    if (placement.roomId != 0) {
        const auto usage = ranges.roomUsage(placement.entryId, placement.roomId, start, finish);
        if (!usage)
            return failed(ranges.lastError());
        // A closed room refuses the booking at once, whatever its capacity.
        if (usage->closed)
            return refused(roomBusyText(roomName));
        // A room without a stated capacity takes one booking at a time.
        const int seats = capacity.toInt() > 0 ? capacity.toInt() : 1;
        // With 2 seats and 2 other bookings, 2 - 2 = 0, so the question is asked unless the person
        // already accepted it. With no other booking it is never asked. The outcome carries start
        // and finish so the caller can place the row again.
        if (usage->bookings > 0 && seats - usage->bookings <= 0 && !placement.overCapacityAccepted)
            return {PlacementOutcome::CapacityQuestion, capacityQuestion(roomName, seats, usage->bookings),
                    start, finish};
    }
    return {PlacementOutcome::Placed, QString(), start, finish};
}

} // namespace mirava
