/*
 * Answers the agenda's drag, resize and drop questions from the settings' lock rules, the entry's
 * state and a live overlap query through AgendaRanges. In each && chain the cheap tests run first,
 * so the database is only asked when the time and the state already allow the change.
 */
#include "spa/AgendaMoves.h"

#include "spa/AgendaRanges.h"

namespace mirava {

AgendaMoves::AgendaMoves(TMiravaDB& db, const SpaSettings& settings) : m_db(db), m_settings(settings) {}

int AgendaMoves::agendaMinutes(int sure) {
    // Zero is the only value mapped: a service of 0 minutes would otherwise place an entry with no
    // length.
    return sure == 0 ? 15 : sure;
}

QTime AgendaMoves::detailEnd(const QTime& start, const QTime& currentEnd, int sure, int preparationMinutes) {
    if (sure == 0)
        return currentEnd;
    // Example: start 09:00, SURE 45 and preparation 15 give 10:00.
    return start.addSecs(60 * (sure + preparationMinutes));
}

bool AgendaMoves::IsChangeable(const QDateTime& start, const QDateTime& finish, const QDateTime& now) const {
    // A finish on an earlier day returns here, so the locked-hours test below never applies to
    // past days.
    if (finish.date() < now.date())
        return !m_settings.pastDaysLocked;
    if (m_settings.lockedHours != 0 && now > start) {
        // Whole hours, truncated: with lockedHours 2 and start 10:00, now 12:59 gives 2 and stays
        // changeable; 13:00 gives 3 and locks.
        const qint64 hours = start.secsTo(now) / 3600;
        if (hours > m_settings.lockedHours)
            return false;
    }
    return true;
}

bool AgendaMoves::movable(const QVariant& durum) {
    // A null state converts to 0, so an entry without one can be moved.
    return durum.toInt() < 3;
}

bool AgendaMoves::canBeginDrag(const QDateTime& start, const QDateTime& finish, const QVariant& durum,
                               const QDateTime& now) const {
    return IsChangeable(start, finish, now) && movable(durum);
}

bool AgendaMoves::free(int rowId, const AgendaResource& target, const QDateTime& start,
                       const QDateTime& finish) {
    // A range whose query fails counts as busy.
    return AgendaRanges(m_db).IsRangeFree(rowId, target, start, finish).value_or(false);
}

bool AgendaMoves::acceptsMove(int rowId, const QVariant& durum, const AgendaResource& target,
                              const QDateTime& start, const QDateTime& finish, const QDateTime& now) {
    return IsChangeable(start, finish, now) && movable(durum) && free(rowId, target, start, finish);
}

bool AgendaMoves::acceptsResize(int rowId, const AgendaResource& target, const QDateTime& start,
                                const QDateTime& finish, const QDateTime& now) {
    return IsChangeable(start, finish, now) && free(rowId, target, start, finish);
}

bool AgendaMoves::acceptsDrop(int rowId, int sure, const AgendaResource& target, const QDateTime& at,
                              bool columnsVisible, const QDateTime& now) {
    // The range tested is the one the drop writes: a service without a duration takes 15 minutes.
    const QDateTime finish = at.addSecs(60LL * agendaMinutes(sure));
    // columnsVisible is tested first, so a hidden column refuses before any query. Example: SURE 0
    // dropped at 10:00 tests 10:00 to 10:15.
    return columnsVisible && IsChangeable(at, finish, now) && free(rowId, target, at, finish);
}

} // namespace mirava
