#pragma once

#include "spa/AgendaResource.h"
#include "spa/SpaSettings.h"

#include <QDateTime>
#include <QVariant>

namespace mirava {

class TMiravaDB;

// What the agenda lets a person do with the time of an entry: how long a placed service lasts, which
// times are locked, and whether a drag, resize or drop is accepted. "Now" is the caller's clock.
// A range that cannot be tested against the database is never accepted.
class AgendaMoves {
public:
    AgendaMoves(TMiravaDB& db, const SpaSettings& settings);

    // Minutes a service lasts when placed on the agenda: SURE, 15 when it has none.
    static int agendaMinutes(int sure);
    // The end time the detail screen shows when a service is chosen: start + SURE + preparation;
    // the current end stays when the service has no duration.
    static QTime detailEnd(const QTime& start, const QTime& currentEnd, int sure, int preparationMinutes);

    // Past days are locked unless the setting frees them; an entry that started more whole hours ago
    // than the locked period is locked.
    bool IsChangeable(const QDateTime& start, const QDateTime& finish, const QDateTime& now) const;
    // Entries in state 3 ("Başladı") or 4 ("Bitti") stay where they are; no state counts as 0.
    bool canBeginDrag(const QDateTime& start, const QDateTime& finish, const QVariant& durum,
                      const QDateTime& now) const;
    bool acceptsMove(int rowId, const QVariant& durum, const AgendaResource& target, const QDateTime& start,
                     const QDateTime& finish, const QDateTime& now);
    bool acceptsResize(int rowId, const AgendaResource& target, const QDateTime& start,
                       const QDateTime& finish, const QDateTime& now);
    // A pending row dropped at `at` takes its agenda minutes.
    bool acceptsDrop(int rowId, int sure, const AgendaResource& target, const QDateTime& at,
                     bool columnsVisible, const QDateTime& now);

private:
    bool free(int rowId, const AgendaResource& target, const QDateTime& start, const QDateTime& finish);
    static bool movable(const QVariant& durum);

    TMiravaDB& m_db;
    SpaSettings m_settings;
};

} // namespace mirava
