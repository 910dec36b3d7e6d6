/*
 * Reads and writes the staff's closed time for the weekly leave planner. The week is fixed by
 * monday(), so every call for any day of that week shares the same Monday-to-Sunday window.
 * entries() lists the matching agenda rows of that window, staffWithLeave() reduces them to the
 * staff ids, and addDayOff() writes a new full-work-day closure through ClosedTime. Every database
 * failure is thrown as a MiravaError carrying the database's message.
 */
#include "spa/LeavePlanner.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "foundation/MiravaError.h"
#include "spa/ClosedTime.h"

#include <QSqlError>

namespace mirava {

LeavePlanner::LeavePlanner(TMiravaDB& db, const AgendaSettings& settings) : m_db(db), m_settings(settings) {}

QDate LeavePlanner::monday(const QDate& day) {
    // Steps back to Monday. A Wednesday (day 3) moves 1 − 3 = −2 days, while a Monday stays put.
    return day.addDays(1 - day.dayOfWeek());
}

int LeavePlanner::weekNumber(const QDate& day) {
    // QDate gives the ISO 8601 week, so the first days of January can carry the previous year's
    // last week number.
    return day.weekNumber();
}

QString LeavePlanner::weekCaption(const QDate& day) {
    return QStringLiteral("%1. Hafta").arg(weekNumber(day));
}

QVector<LeavePlanner::Entry> LeavePlanner::entries(const QDate& day) {
    // START is quoted through the dialect so that each database accepts the column name.
    const QString start = m_db.dialect().quoteIdentifier("START");
    QueryResult rows;
    QSqlError error;
    // The window is half-open, from Monday 00:00 to the next Monday 00:00. A row starting at
    // Sunday 23:30 is included, and one starting at midnight belongs to the following week.
    if (!m_db.run("SELECT ID, GOREVLIID, " + start +
                      ", FINISH, CAPTION, LOCATION FROM AJANDA WHERE OPTIONS = 2 "
                      "AND TYPE = 0 AND GOREVLIID IS NOT NULL AND " +
                      start + " >= ? AND " + start + " < ? ORDER BY " + start + ", ID",
                  {monday(day).startOfDay(), monday(day).addDays(7).startOfDay()}, &rows, nullptr, &error))
        throw MiravaError(TMiravaDB::errorText(error));
    QVector<Entry> found;
    for (int r = 0; r < rows.rowCount(); ++r)
        found.append({rows.value(r, 0).toInt(), rows.value(r, 1).toInt(),
                      QueryResult::toDateTime(rows.value(r, 2)), QueryResult::toDateTime(rows.value(r, 3)),
                      rows.value(r, 4).toString(), rows.value(r, 5).toString()});
    return found;
}

QSet<int> LeavePlanner::staffWithLeave(const QDate& day) {
    QSet<int> staff;
    // Several closures of one person fold into a single id.
    for (const Entry& entry : entries(day))
        staff.insert(entry.staffId);
    return staff;
}

int LeavePlanner::addDayOff(int staffId, const QDate& day) {
    QueryResult person;
    QSqlError error;
    // The name is read first because it becomes the closure's caption, and a missing person stops
    // the call before anything is written.
    if (!m_db.run("SELECT GOREVLIADI FROM KRGOREVLI WHERE GOREVLIID = ?", {staffId}, &person, nullptr,
                  &error))
        throw MiravaError(TMiravaDB::errorText(error));
    if (person.isEmpty())
        throw MiravaError(ClosedTime::resourceText());
    // The closure spans the configured work start to work finish of that single day.
    return ClosedTime(m_db).add({AgendaResource::Staff, staffId}, QDateTime(day, m_settings.workStart),
                                QDateTime(day, m_settings.workFinish), person.value(0, 0).toString(),
                                QStringLiteral("Off"));
}

} // namespace mirava
