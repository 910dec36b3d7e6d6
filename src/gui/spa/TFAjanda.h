#pragma once

#include "spa/AgendaItems.h"
#include "spa/AgendaResources.h"
#include "spa/AgendaSettings.h"
#include "spa/planner/PlannerView.h"

#include <QWidget>

class QActionGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

namespace mirava {

class AgendaMemberPanel;
class RoomPicker;
class TFSDM;

// "Çalışma ve Rezervasyon Planı": the spa's working desk. The planner shows the bookings and closed
// time of the chosen days with one column per staff member, room or piece of equipment of a general
// place; entries are moved, resized, given a state, unscheduled and opened from here, closed time is
// added and removed. Every change is made by the agenda's rules, which test it against what every
// desk wrote; the planner reloads what they wrote, and reloads by itself every few seconds.
class TFAjanda : public QWidget {
    Q_OBJECT
public:
    explicit TFAjanda(TFSDM& dm, QWidget* parent = nullptr);
    static void registerScreen();

    PlannerView* planner() const { return m_planner; }
    AgendaMemberPanel* memberPanel() const { return m_memberPanel; }
    RoomPicker* roomPicker() const { return m_roomPicker; }
    // A room chosen in "Mekan Seç" for the booking, after the capacity question where it is full.
    void chooseRoom(int entryId, int roomId);
    AgendaResource::Kind resourceKind() const { return m_kind; }
    void setResourceKind(AgendaResource::Kind kind);
    void setView(PlannerGeometry::View view);
    void setSlotMinutes(int minutes);
    void showDay(const QDate& day);
    // "Planı Yenile": the entries of the shown days read again, the selection kept.
    void reload();
    const AgendaItems& agendaItems() const { return m_items; }
    // The state menu, unscheduling, closed time and the detail screen, as their menu items do them.
    void setState(int state);
    void unschedule();
    void addClosedTime();
    void setClosedKind(const QString& kind);
    void removeClosedTime();
    void openEntry(int id);
    void selectMembersEntries();
    // "Üye İşlemlerinde Bul": the selected entry's member in the member panel, on that entry.
    void findInMemberPanel();
    QMenu* entryMenu(int id);
    void showPage(int page);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolBars();
    void connectMemberPanel();
    void pendingDragStarting(int serviceId);
    void jumpTo(int entryId, const QDateTime& start);
    void buildRibbon(QToolBar* bar);
    void loadPlaces();
    void loadResources();
    void applySettings();
    void showItems();
    void judge(const PlannerProposal& proposal, bool* accepted);
    void apply(const PlannerProposal& proposal, AgendaResource::Kind kind);
    void offerRooms(int entryId, int staffId);
    void pointerMoved(const QDateTime& time);
    void autoReload();
    void rememberLayout() const;
    void openScreen(const QString& className);
    QString hint(int id) const;

    TFSDM& m_dm;
    AgendaSettings m_settings;
    AgendaItems m_items;
    AgendaResource::Kind m_kind = AgendaResource::Staff;
    QVector<AgendaResources::Column> m_columns;
    int m_page = 0;
    bool m_withoutOptional = false;
    bool m_dragging = false;
    PlannerView* m_planner = nullptr;
    AgendaMemberPanel* m_memberPanel = nullptr;
    RoomPicker* m_roomPicker = nullptr;
    QComboBox* m_place = nullptr;
    QDateEdit* m_day = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_pageLabel = nullptr;
    QActionGroup* m_views = nullptr;
    QActionGroup* m_slots = nullptr;
    QActionGroup* m_kinds = nullptr;
    QAction* m_workHours = nullptr;
    QAction* m_closeAction = nullptr;
    QTimer* m_reloadTimer = nullptr;
    QTimer* m_clock = nullptr;
};

} // namespace mirava
