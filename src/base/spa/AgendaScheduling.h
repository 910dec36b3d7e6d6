#pragma once

#include "spa/AgendaResource.h"
#include "spa/BookingPlacer.h"
#include "spa/SpaSettings.h"

#include <QDateTime>

namespace mirava {

class DataEnvironment;
class TMiravaDB;

// What the planner writes when an entry is dropped, moved or resized. Every change goes through
// BookingPlacer; a refused one writes nothing. A capacity question comes back to the caller, who asks
// it and calls again with the answer.
class AgendaScheduling {
public:
    AgendaScheduling(TMiravaDB& db, const SpaSettings& settings);

    // A pending row dropped on a resource column at `start`: placed for its service's time, with the
    // member's note and mobile number and a new caption, all in the placement's transaction.
    PlacementOutcome schedule(int entryId, const AgendaResource& target, const QDateTime& start,
                              const QDateTime& now, bool overCapacityAccepted = false);
    // An entry moved to [start, finish] on the target column. On a staff column the target becomes the
    // first staff member and the second stays; the resources of the other kinds stay.
    PlacementOutcome move(int entryId, const AgendaResource& target, const QDateTime& start,
                          const QDateTime& finish, const QDateTime& now, bool overCapacityAccepted = false);
    // An entry given a new range on the resources it has.
    PlacementOutcome resize(int entryId, const QDateTime& start, const QDateTime& finish,
                            const QDateTime& now, bool overCapacityAccepted = false);

    // The caption typed on the planner, cut to what the row keeps. Raises when the entry is gone.
    void setCaption(int entryId, const QString& caption);
    // Rows written before bookings could have two staff members get their staff list; then the
    // change is recorded as made. False, with the message in `error`, when it could not be done.
    static bool migrateStaffLists(TMiravaDB& db, DataEnvironment& env, QString* error);

private:
    // The placement of the row's current resources with the target's kind replaced.
    std::optional<BookingPlacement> placementOf(int entryId, const AgendaResource* target, QString& error);
    // Finish invalid: a pending row placed for its service's time.
    PlacementOutcome place(int entryId, const AgendaResource* target, const QDateTime& start,
                           const QDateTime& finish, const QDateTime& now, bool overCapacityAccepted);
    PlacementOutcome placeWithCaption(const BookingPlacement& placement, bool fromPending);

    TMiravaDB& m_db;
    SpaSettings m_settings;
};

} // namespace mirava
