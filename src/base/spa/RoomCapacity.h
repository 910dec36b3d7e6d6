#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

namespace mirava {

class TMiravaDB;

// The room picker beside the agenda: which rooms are offered for an entry and whether taking one
// needs the person's consent because the room is full. The caller asks the question and places the
// entry through BookingPlacer with the answer, which tests the same again under its locks.
class RoomCapacity {
public:
    struct Room {
        int id = 0;
        QString name;
    };
    struct Check {
        bool needsQuestion = false;
        QString question;
        int capacity = 0;
        int usage = 0;
    };

    explicit RoomCapacity(TMiravaDB& db);

    // Active rooms linked both to the service and to the staff member, by name.
    std::optional<QVector<Room>> offeredRooms(int serviceId, int staffId);
    // Choosing `roomId` for the entry over [start, finish]: the question when other live entries
    // already fill the room's capacity.
    std::optional<Check> check(int entryId, int roomId, const QDateTime& start, const QDateTime& finish);

    const QString& lastError() const { return m_lastError; }

private:
    TMiravaDB& m_db;
    QString m_lastError;
};

} // namespace mirava
