/*
 * Writes placements of agenda entries: each public call goes through place(), which reads the
 * row's current resources, swaps in the dropped-on column and hands the result to BookingPlacer
 * inside one transaction, together with the caption and, for pending rows, the member's note and
 * mobile number. A refused or failed step returns before the transaction is committed.
 * migrateStaffLists is a separate pass that fills RESOURCESID for older rows and then records that
 * it ran.
 */
#include "spa/AgendaScheduling.h"

#include "data/DataEnvironment.h"
#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "foundation/MiravaError.h"
#include "spa/BookingCaption.h"
#include "spa/ResourcesId.h"

#include <QSqlError>

namespace mirava {

AgendaScheduling::AgendaScheduling(TMiravaDB& db, const SpaSettings& settings)
    : m_db(db), m_settings(settings) {}

std::optional<BookingPlacement> AgendaScheduling::placementOf(int entryId, const AgendaResource* target,
                                                              QString& error) {
    QueryResult row;
    QSqlError sqlError;
    // Only the four resource columns are read; the times come from the caller.
    if (!m_db.run("SELECT GOREVLIID, GOREVLIID2, MEKANID, ALETID FROM AJANDA WHERE ID = ?", {entryId}, &row,
                  nullptr, &sqlError)) {
        error = TMiravaDB::errorText(sqlError);
        return std::nullopt;
    }
    // A missing row is reported with BookingPlacer's text so place() can tell it apart from a
    // database error.
    if (row.isEmpty()) {
        error = BookingPlacer::entryMissingText();
        return std::nullopt;
    }
    BookingPlacement p;
    p.entryId = entryId;
    p.staffId = row.value(0, 0).toInt();
    p.secondStaffId = row.value(0, 1).toInt();
    p.roomId = row.value(0, 2).toInt();
    p.equipmentId = row.value(0, 3).toInt();
    if (target) {
        switch (target->kind) {
        case AgendaResource::Staff:
            // Dropped on the second staff member's column, the two change places: both stay booked.
            if (p.secondStaffId == target->id)
                p.secondStaffId = p.staffId;
            p.staffId = target->id;
            break;
        case AgendaResource::Room:
            p.roomId = target->id;
            break;
        case AgendaResource::Equipment:
            p.equipmentId = target->id;
            break;
        }
    }
    return p;
}

PlacementOutcome AgendaScheduling::schedule(int entryId, const AgendaResource& target, const QDateTime& start,
                                            const QDateTime& now, bool overCapacityAccepted) {
    // The invalid finish is what marks the row as pending in place().
    return place(entryId, &target, start, QDateTime(), now, overCapacityAccepted);
}

PlacementOutcome AgendaScheduling::move(int entryId, const AgendaResource& target, const QDateTime& start,
                                        const QDateTime& finish, const QDateTime& now,
                                        bool overCapacityAccepted) {
    return place(entryId, &target, start, finish, now, overCapacityAccepted);
}

PlacementOutcome AgendaScheduling::resize(int entryId, const QDateTime& start, const QDateTime& finish,
                                          const QDateTime& now, bool overCapacityAccepted) {
    // Without a target, placementOf keeps every resource the row has.
    return place(entryId, nullptr, start, finish, now, overCapacityAccepted);
}

PlacementOutcome AgendaScheduling::place(int entryId, const AgendaResource* target, const QDateTime& start,
                                         const QDateTime& finish, const QDateTime& now,
                                         bool overCapacityAccepted) {
    QString error;
    std::optional<BookingPlacement> p = placementOf(entryId, target, error);
    if (!p)
        return {error == BookingPlacer::entryMissingText() ? PlacementOutcome::Refused
                                                           : PlacementOutcome::Failed,
                error,
                {},
                {}};
    p->start = start;
    p->now = now;
    p->overCapacityAccepted = overCapacityAccepted;
    // A pending row has no end yet: its service's time gives it one.
    const bool fromPending = !finish.isValid();
    if (!fromPending)
        p->finish = finish;
    return placeWithCaption(*p, fromPending);
}

void AgendaScheduling::setCaption(int entryId, const QString& caption) {
    int affected = 0;
    QSqlError error;
    // Deleted rows (state 9 and up) are not updated, so they count as not found below.
    if (!m_db.run("UPDATE AJANDA SET CAPTION = ? WHERE ID = ? AND COALESCE(DURUM, 0) < 9",
                  {caption.left(BookingCaption::kSize), entryId}, nullptr, &affected, &error))
        throw MiravaError(TMiravaDB::errorText(error));
    // Exactly one row must change; 0 means the entry is missing or deleted.
    if (affected != 1)
        throw MiravaError(QStringLiteral("Kayıt bulunamadı!!"));
}

PlacementOutcome AgendaScheduling::placeWithCaption(const BookingPlacement& placement, bool fromPending) {
    TransactionScope scope(m_db);
    if (!scope.isActive())
        return {PlacementOutcome::Failed, TMiravaDB::errorText(scope.error()), {}, {}};
    PlacementOutcome outcome = BookingPlacer(m_db, m_settings).place(placement);
    // Any outcome that is not placed returns here without committing, before any member data or
    // caption is written.
    if (!outcome.placed())
        return outcome;
    auto failed = [](const QSqlError& error) {
        return PlacementOutcome{PlacementOutcome::Failed, TMiravaDB::errorText(error), {}, {}};
    };
    QSqlError error;
    // A member without a note or mobile number leaves what the row already holds (typed on the
    // detail screen) instead of blanking it.
    if (fromPending &&
        !m_db.run(
            "UPDATE AJANDA SET MESSAGE = COALESCE((SELECT NULLIF(TRIM(U.ACIKLAMA), '') FROM UYEKART U WHERE "
            "U.UYEID = AJANDA.UYEID), MESSAGE), ADSOYAD2 = COALESCE((SELECT NULLIF(TRIM(U.CEP), '') FROM "
            "UYEKART U WHERE U.UYEID = AJANDA.UYEID), ADSOYAD2) WHERE ID = ?",
            {placement.entryId}, nullptr, nullptr, &error))
        return failed(error);
    // Read after placement, so the caption uses the service, room and first staff member the row
    // now has; the LEFT JOINs keep the row when a lookup is missing.
    QueryResult row;
    if (!m_db.run(
            "SELECT A.OPTIONS, A.ADSOYAD, A.MESSAGE, H.HIZMETADI, M.MEKANADI, G.GOREVLIADI FROM AJANDA A "
            "LEFT JOIN KRHIZMET H ON H.HIZMETID = A.HIZMETID LEFT JOIN KRMEKAN M ON M.MEKANID = A.MEKANID "
            "LEFT JOIN KRGOREVLI G ON G.GOREVLIID = A.GOREVLIID WHERE A.ID = ?",
            {placement.entryId}, &row, nullptr, &error))
        return failed(error);
    // Closed time keeps the caption it was given (the leave planner writes the person's name there).
    if (m_settings.autoCaption && !row.isEmpty() && row.value(0, 0).toInt() != 2) {
        const BookingCaption::Parts parts{row.value(0, 1).toString(), row.value(0, 2).toString(),
                                          row.value(0, 3).toString(), row.value(0, 4).toString(),
                                          row.value(0, 5).toString()};
        if (!m_db.run("UPDATE AJANDA SET CAPTION = ? WHERE ID = ?",
                      {BookingCaption::compose(m_settings, parts), placement.entryId}, nullptr, nullptr,
                      &error))
            return failed(error);
    }
    // A failed commit turns a placed outcome into Failed.
    if (!scope.commit())
        return {PlacementOutcome::Failed, TMiravaDB::errorText(scope.error()), {}, {}};
    return outcome;
}

bool AgendaScheduling::migrateStaffLists(TMiravaDB& db, DataEnvironment& env, QString* error) {
    QueryResult rows;
    QSqlError sqlError;
    // Only rows with a first staff member and no RESOURCESID yet need the list.
    if (!db.run(
            "SELECT ID, GOREVLIID, GOREVLIID2 FROM AJANDA WHERE GOREVLIID IS NOT NULL AND GOREVLIID <> 0 AND "
            "(RESOURCESID IS NULL OR RESOURCESID = '')",
            {}, &rows, nullptr, &sqlError)) {
        if (error)
            *error = TMiravaDB::errorText(sqlError);
        return false;
    }
    if (!rows.isEmpty()) {
        TransactionScope scope(db);
        bool ok = scope.isActive();
        // ok stops the loop at the first update that fails.
        for (int r = 0; ok && r < rows.rowCount(); ++r)
            ok = db.run(
                "UPDATE AJANDA SET RESOURCESID = ? WHERE ID = ?",
                {ResourcesId::text(rows.value(r, 1).toInt(), rows.value(r, 2).toInt()), rows.value(r, 0)},
                nullptr, nullptr, &sqlError);
        if (!ok || !scope.commit()) {
            if (error)
                *error = TMiravaDB::errorText(sqlError.isValid() ? sqlError : scope.error());
            return false;
        }
    }
    // Also reached when no row needed a list, so the change is recorded either way; the result is
    // writeParam's.
    return env.writeParam("SPA", "Cift gorevli versiyonuna gecildi", "1");
}

} // namespace mirava
