#pragma once

#include "spa/AgendaResource.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace mirava {

class SqlDialect;
class TMiravaDB;

// Who is busy when, asked of the database at the moment of the question, so entries another desk
// wrote since the agenda was loaded count as well. Only live entries (state below 9) count;
// closed-time entries count like bookings; ranges that only touch do not meet.
class AgendaRanges {
public:
    explicit AgendaRanges(TMiravaDB& db);

    // Whether no other live entry shown under the resource (a staff member as first or second staff)
    // meets [start, finish]. Nothing, with lastError(), when the database cannot be read.
    std::optional<bool> IsRangeFree(int rowId, const AgendaResource& resource, const QDateTime& start,
                                    const QDateTime& finish);
    // The first other live entry meeting the range, 0 when there is none.
    std::optional<int> conflictingEntry(int rowId, const AgendaResource& resource, const QDateTime& start,
                                        const QDateTime& finish);
    // How many other live entries of the room meet the range, and whether one of them closes it.
    struct RoomUsage {
        int bookings = 0;
        bool closed = false;
    };
    std::optional<RoomUsage> roomUsage(int rowId, int roomId, const QDateTime& start,
                                       const QDateTime& finish);

    const QString& lastError() const { return m_lastError; }

    // The condition (with its "?" marks: row id, finish, start) every overlap test of an agenda row
    // `alias` shares.
    static QString overlapCondition(const SqlDialect& d, const QString& alias);

private:
    TMiravaDB& m_db;
    QString m_lastError;
};

} // namespace mirava
