#pragma once

#include "spa/AgendaSettings.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QVector>

namespace mirava {

class TMiravaDB;

// The staff leave planner: one week, Monday to Sunday, of the staff's closed time, drawn within the
// agenda's work hours. Database failures raise their message.
class LeavePlanner {
public:
    struct Entry {
        int id = 0;
        int staffId = 0;
        QDateTime start;
        QDateTime finish;
        QString caption;
        QString location;
    };

    LeavePlanner(TMiravaDB& db, const AgendaSettings& settings);

    static QDate monday(const QDate& day);
    static QDate sunday(const QDate& day) { return monday(day).addDays(6); }
    // The week's number in the year, weeks starting on Monday.
    static int weekNumber(const QDate& day);
    static QString weekCaption(const QDate& day);

    // The closed time of staff starting in the week of `day`, by start.
    QVector<Entry> entries(const QDate& day);
    // The staff who have closed time in that week: drawn in bold.
    QSet<int> staffWithLeave(const QDate& day);
    // A day off for the person from the work start to the work finish, named after him; the new id.
    int addDayOff(int staffId, const QDate& day);

private:
    TMiravaDB& m_db;
    AgendaSettings m_settings;
};

} // namespace mirava
