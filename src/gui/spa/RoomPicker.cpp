/*
 * A floating list of rooms for one booking and one staff member. showRooms fills the list and
 * stores both ids. A double-click emits roomChosen with the stored booking id and the clicked
 * room's id. dismiss clears both ids and hides the list, so callers can compare entryId() and
 * staffId() to tell whether the list still belongs to the booking they hold.
 */
#include "spa/RoomPicker.h"

namespace mirava {

RoomPicker::RoomPicker(QWidget* parent) : QListWidget(parent) {
    setObjectName("FMekanSec");
    setWindowTitle(QStringLiteral("Mekan Seç"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    // The list shows without taking activation, so the planner keeps the keyboard and the ongoing
    // drag while it floats beside it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(200, 260);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The room id comes back from the UserRole data that showRooms set on the item. The
        // booking id is the one stored by the last showRooms, or 0 after dismiss.
        Q_EMIT roomChosen(m_entryId, item->data(Qt::UserRole).toInt());
    });
}

void RoomPicker::showRooms(int entryId, int staffId, const QVector<RoomCapacity::Room>& rooms,
                           int currentRoomId) {
    m_entryId = entryId;
    m_staffId = staffId;
    // Clearing first makes each call replace the whole list. An empty rooms vector still shows an
    // empty list.
    clear();
    for (const RoomCapacity::Room& room : rooms) {
        auto* item = new QListWidgetItem(room.name, this);
        item->setData(Qt::UserRole, room.id);
        // Only a room whose id equals currentRoomId is marked and made current. If no room
        // matches, nothing is marked.
        if (room.id == currentRoomId) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setBackground(QColor(0xff, 0xf2, 0xb3));
            setCurrentItem(item);
        }
    }
    // The visibility check keeps repeated calls during a drag from calling show again on a list
    // that is already up.
    if (!isVisible())
        show();
}

void RoomPicker::dismiss() {
    m_entryId = 0;
    m_staffId = 0;
    hide();
}

} // namespace mirava
