#pragma once

#include "spa/RoomCapacity.h"

#include <QListWidget>

namespace mirava {

// "Mekan Seç": the rooms that suit a booking's service and the staff member under the pointer,
// floating beside the planner while the booking is dragged; the booking's own room is marked.
class RoomPicker : public QListWidget {
    Q_OBJECT
public:
    explicit RoomPicker(QWidget* parent = nullptr);

    int entryId() const { return m_entryId; }
    int staffId() const { return m_staffId; }
    void showRooms(int entryId, int staffId, const QVector<RoomCapacity::Room>& rooms, int currentRoomId);
    void dismiss();

Q_SIGNALS:
    void roomChosen(int entryId, int roomId);

private:
    int m_entryId = 0;
    int m_staffId = 0;
};

} // namespace mirava
