/*
 * Exercises the spa agenda screen (TFAjanda) on a fixed future day: how bookings are laid out,
 * dropping and dragging them, the state and closed-time menus, the member panel's sale and
 * scheduling of a pending service, the room picker, deletion rights, the quick sale dialog, and
 * the staff leave planner that shares the agenda's hours. SetUp seeds four staff, two services,
 * three members and bookings 10 to 14 in states 0 to 4, a two-staff booking 20, closed time 30 and
 * pending booking 40 with no times. It then opens the screen through ScreenOpener on that day with
 * 30-minute slots. The helpers feed synthetic mouse and drag-and-drop events to the planner's
 * viewport, and stored() reads a booking back from AJANDA so each action can be checked in the
 * database.
 */
#include "data/QueryResult.h"
#include "foundation/MiravaError.h"
#include "screens/ScreenOpener.h"
#include "spa/AgendaMemberPanel.h"
#include "spa/BookingPlacer.h"
#include "spa/ProcessTable.h"
#include "spa/QuickSaleDialog.h"
#include "spa/RoomPicker.h"
#include "spa/SpaDefinitionScreen.h"
#include "spa/TFAjanda.h"
#include "spa/TFPersonelIzin.h"
#include "support/ModalAnswer.h"
#include "support/SpaFixture.h"
#include "users/Rights.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace mirava;
using namespace mirava::test;

namespace {

// A Wednesday well ahead of the desk's clock, so the time locks never stand in the way.
const QDate kAgendaDay(2031, 6, 11);

// Places a time on kAgendaDay. For example, agendaAt(15, 30) gives 15:30 on that day.
QDateTime agendaAt(int hour, int minute = 0) {
    return {kAgendaDay, QTime(hour, minute)};
}

class AgendaScreenTest : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"DOVIZ", "SUBELER", "FORMLAR", "FORMDETAY", "USERD", "LOG", "CONFIG"}));
        addService(1, "Klasik Masaj", 1500, "TL", 50);
        addService(2, "Kese Köpük", 600, "TL", 30);
        const char* staff[] = {"Zeynep Ak", "Ali Kurt", "Deniz Su", "Ece Tan"};
        for (int i = 0; i < 4; ++i)
            addStaff(i + 1, QString::fromUtf8(staff[i]));
        addRoom(1, "Oda 1", 2);
        addMember(1, "Ayşe", "Kaya", "1001");
        addMember(2, "Mehmet", "Demir", "1002");
        addMember(3, "Selin", "Yıldız", "1003");
        // One booking in each state, a two-staff booking and closed time.
        for (int state = 0; state <= 4; ++state)
            addEntry(10 + state, agendaAt(9 + 2 * state), agendaAt(10 + 2 * state), 1 + state % 3, 0, 0,
                     state, 0, 0, 1 + state % 2);
        // Booking 20 has Ali (2) as first staff and Ece (4) as second.
        addEntry(20, agendaAt(12), agendaAt(13), 2, 0, 0, 1, 4, 0, 1);
        addEntry(30, agendaAt(13), agendaAt(14), 3, 0, 0, 0, 0, 2);
        // No start, finish or staff: booking 40 is the pending row that only the member panel
        // lists.
        addEntry(40, QDateTime(), QDateTime(), 0, 0, 0, 0, 0, 0, 2);
        // Every row but the closed time (OPTIONS 2) gets a member and caption. ID % 3 spreads
        // bookings over members 1 to 3, and booking 40 gets member 2.
        ASSERT_TRUE(
            dm().DB().run("UPDATE AJANDA SET UYEID = 1 + ID % 3, CAPTION = 'Masaj' WHERE OPTIONS IS NULL "
                          "OR OPTIONS <> 2"));
        ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET LOCATION = 'Yemek' WHERE ID = 30"));
        ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET ADSTARIH = ? WHERE ID = 14", {agendaAt(18)}));
        TFAjanda::registerScreen();
        screen = qobject_cast<TFAjanda*>(ScreenOpener::ShowForm(dm(), "TFAjanda"));
        ASSERT_NE(screen, nullptr);
        screen->resize(1280, 800);
        screen->show();
        // The slot length is set before showDay, so the day is laid out in 30-minute rows.
        screen->setSlotMinutes(30);
        screen->showDay(kAgendaDay);
        QApplication::processEvents();
    }
    void TearDown() override {
        // The screen is deleted before the base teardown so it does not outlive the database it
        // reads.
        delete screen;
        SpaFixture::TearDown();
    }
    void shoot(const QString& name) {
        QApplication::processEvents();
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
    }
    void mouse(QEvent::Type type, const QPoint& at) {
        QWidget* viewport = screen->planner()->viewport();
        // Press and move hold the left button. Release reports the left button with no button
        // still held, as Qt expects for a release.
        QMouseEvent event(type, at, viewport->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    void drag(const QPoint& from, const QPoint& to) {
        mouse(QEvent::MouseButtonPress, from);
        // A short first move comes before the jump to the target, as a real drag would send it.
        mouse(QEvent::MouseMove, from + QPoint(0, 12));
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    }
    void drop(int id, int minutes, const QPoint& at) {
        QMimeData data;
        // The payload is "id;minutes", for example "40;30" for booking 40 lasting half an hour.
        data.setData(PlannerView::pendingMimeType(), QStringLiteral("%1;%2").arg(id).arg(minutes).toUtf8());
        dropData(data, at);
    }
    void dropData(const QMimeData& data, const QPoint& at) {
        QWidget* viewport = screen->planner()->viewport();
        // Enter, move and drop are sent in the order a real drag delivers them to the viewport.
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent dropped(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropped);
    }
    QVariantList stored(int id) {
        QueryResult row;
        EXPECT_TRUE(
            dm().DB().run("SELECT START, FINISH, GOREVLIID, GOREVLIID2, RESOURCESID, DURUM FROM AJANDA "
                          "WHERE ID = ?",
                          {id}, &row));
        // Index 0 is start, 1 finish, 2 staff, 3 second staff, 4 the resource list as text, 5 the
        // state. A NULL start reads back as an invalid date-time.
        return {QueryResult::toDateTime(row.value(0, 0)),
                QueryResult::toDateTime(row.value(0, 1)),
                row.value(0, 2).toInt(),
                row.value(0, 3).toInt(),
                row.value(0, 4).toString(),
                row.value(0, 5).toInt()};
    }

    // -1 means the staff has no visible column that day.
    int column(int staffId) const { return screen->planner()->geometry().columnOf(kAgendaDay, staffId); }

    TFAjanda* screen = nullptr;
};

TEST_P(AgendaScreenTest, TheDayShowsEveryStateAndClosedTimeUnderTheirStaff) {
    const PlannerView* planner = screen->planner();
    ASSERT_EQ(planner->resources().size(), 4);
    // Five states, booking 20 and closed time 30 give 7 items.
    EXPECT_EQ(planner->items().size(), 7) << "the pending row is not on the planner";
    EXPECT_TRUE(planner->viewportPointOf(20, column(2)).has_value()) << "the two-staff booking under Ali";
    EXPECT_TRUE(planner->viewportPointOf(20, column(4)).has_value()) << "and under Ece";
    EXPECT_FALSE(planner->viewportPointOf(20, column(1)).has_value());
    shoot("AjandaGunluk.png");
    screen->setView(PlannerGeometry::Week);
    // The week view begins on Monday 9 June 2031, two days before the Wednesday shown.
    EXPECT_EQ(planner->geometry().firstDay(), QDate(2031, 6, 9));
    shoot("AjandaHaftalik.png");
}

TEST_P(AgendaScreenTest, DropsAndMovesAreWrittenByTheRulesAndRefusalsWriteNothing) {
    PlannerView* planner = screen->planner();
    // Pending booking 40 dropped for 30 minutes at 15:00 on Ece (4) is written as 15:00 to 15:30
    // under staff 4.
    drop(40, 30, planner->viewportPointOf(agendaAt(15), 4));
    EXPECT_EQ(stored(40).mid(0, 3), (QVariantList{agendaAt(15), agendaAt(15, 30), 4}));
    EXPECT_TRUE(planner->viewportPointOf(40).has_value());

    // Zeynep is busy 9–10 (entry 10): the same drop there is refused before anything is written.
    ASSERT_TRUE(
        dm().DB().run("UPDATE AJANDA SET START = NULL, FINISH = NULL, GOREVLIID = NULL WHERE ID = 40"));
    // The reload makes the planner treat 40 as pending again after the direct database reset.
    screen->reload();
    drop(40, 30, planner->viewportPointOf(agendaAt(9, 30), 1));
    EXPECT_FALSE(stored(40)[0].toDateTime().isValid());

    // The two-staff booking moved from Ali to Deniz keeps Ece as second staff.
    const QPoint from = *planner->viewportPointOf(20, column(2));
    // The offset between 12:00 under Ali and 16:00 under Deniz carries the grab point to the same
    // spot on the target.
    drag(from,
         from + (planner->viewportPointOf(agendaAt(16), 3) - planner->viewportPointOf(agendaAt(12), 2)));
    // "3,4" in the resource list shows the second staff, Ece, kept beside the new first staff.
    EXPECT_EQ(stored(20).mid(0, 5), (QVariantList{agendaAt(16), agendaAt(17), 3, 4, "3,4"}));

    // "Başladı" (3) cannot be dragged: the entry stays where it was.
    const QPoint started = *planner->viewportPointOf(13);
    drag(started, started + QPoint(0, 120));
    EXPECT_EQ(stored(13).mid(0, 2), (QVariantList{agendaAt(15), agendaAt(16)}));
}

TEST_P(AgendaScreenTest, StatesUnschedulingAndClosedTimeFromTheMenus) {
    PlannerView* planner = screen->planner();
    planner->selectItems({11});
    messages().answerConfirm(ConfirmResult::Yes);
    screen->setState(3);
    EXPECT_EQ(stored(11)[5].toInt(), 3);

    // Without the right to delete bookings nothing is asked and the booking stays on the planner.
    planner->selectItems({12});
    EXPECT_THROW(screen->unschedule(), MiravaError);
    EXPECT_TRUE(stored(12)[0].toDateTime().isValid());

    // The caller owns the menu, hence the delete below.
    QMenu* closedMenu = screen->entryMenu(30);
    QStringList captions;
    for (QAction* action : closedMenu->actions())
        captions.append(action->text());
    EXPECT_TRUE(captions.contains("Kapalı Zamanı Sil"));
    EXPECT_FALSE(captions.contains("Kesin")) << "closed time takes no state";
    delete closedMenu;
}

TEST_P(AgendaScreenTest, TheLeavePlannerUsesTheAgendasWorkHours) {
    // The leave planner reads the agenda's start hour, so 09:00 becomes first minute 540.
    ASSERT_TRUE(dm().params().WriteParam("Ajanda", QStringLiteral("Başlama Saati"), "09:00:00"));
    TFPersonelIzin::registerScreen();
    TFPersonelIzin leave(dm());
    leave.showWeek(kAgendaDay);
    EXPECT_EQ(leave.planner()->geometry().firstMinute(), 9 * 60);
    // Booking 30 is the week's only closed time.
    EXPECT_EQ(leave.planner()->items().size(), 1) << "the closed time of the week";
    leave.addDayOff(2, kAgendaDay.addDays(1));
    ASSERT_EQ(leave.planner()->items().size(), 2);
    const PlannerItem& off = leave.planner()->items().last();
    // A day off covers the working day, 09:00 to 22:00.
    EXPECT_EQ(off.start, QDateTime(kAgendaDay.addDays(1), QTime(9, 0)));
    EXPECT_EQ(off.finish, QDateTime(kAgendaDay.addDays(1), QTime(22, 0)));
    QStringList bold;
    for (int row = 0; row < leave.staffList()->count(); ++row) {
        if (leave.staffList()->item(row)->font().bold())
            bold.append(leave.staffList()->item(row)->text());
    }
    // Ali now has the day off and Deniz has closed time 30. Zeynep and Ece have neither.
    EXPECT_EQ(bold, (QStringList{"Ali Kurt", "Deniz Su"}));
    leave.resize(1100, 640);
    leave.show();
    QApplication::processEvents();
    EXPECT_TRUE(leave.grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/PersonelIzin.png"));
}

// Returns the first row whose first cell equals firstCell, or -1 when none does.
int agendaPanelRow(const QTableWidget* table, const QString& firstCell) {
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == firstCell)
            return row;
    }
    return -1;
}

TEST_P(AgendaScreenTest, AServiceSoldInTheMemberPanelIsScheduledByDraggingItsPendingRow) {
    AgendaMemberPanel* panel = screen->memberPanel();
    panel->lists()->setCurrentIndex(0);
    panel->memberSearch()->setText("kaya");
    ASSERT_EQ(panel->memberTable()->rowCount(), 1);
    panel->memberTable()->setCurrentCell(0, 0);
    panel->startSale();
    // A sale started on member 1 makes her the panel's member.
    ASSERT_EQ(panel->memberId(), 1);

    // Taken directly (she waits for nothing), the member is not dropped for another without a "yes".
    panel->memberSearch()->setText("demir");
    panel->memberTable()->setCurrentCell(0, 0);
    // Answering No to the cancel question keeps the sale on member 1.
    messages().answerConfirm(ConfirmResult::No);
    panel->startSale();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList{"Bu satışı iptal edip yeni bir satış yapmak mı istiyor sunuz?"});
    EXPECT_EQ(panel->memberId(), 1);

    // Selling service 2 adds one pending process and puts member 1 on the waiting list.
    panel->sell(2);
    ASSERT_EQ(panel->processTable()->processes().size(), 1);
    const MemberPanel::Process sold = panel->processTable()->processes().first();
    EXPECT_EQ(sold.serviceName, "Kese Köpük");
    EXPECT_EQ(agendaPanelRow(panel->waitingTable(), "1001"), 0) << "the member now waits for the service";

    // The pending row is dragged from the panel: only Ali and Ece may do the scrub, the others hide.
    addLink("KRHIZMETGOREVLI", 2, 2);
    addLink("KRHIZMETGOREVLI", 2, 4);
    Q_EMIT panel->processTable()->dragStarting(sold.serviceId);
    EXPECT_EQ(screen->planner()->geometry().columnOf(kAgendaDay, 1), -1);
    EXPECT_NE(screen->planner()->geometry().columnOf(kAgendaDay, 4), -1);
    QTableWidget* table = panel->processTable();
    // The mime data comes from the table model itself, so the drop carries the panel's own payload
    // rather than a hand-built one.
    std::unique_ptr<QMimeData> data(table->model()->mimeData({table->model()->index(0, 1)}));
    ASSERT_TRUE(data);
    dropData(*data, screen->planner()->viewportPointOf(agendaAt(18), 4));
    Q_EMIT panel->processTable()->dragFinished();
    // The drop at 18:00 on Ece takes the service's 30 minutes: 18:00 to 18:30 under staff 4.
    EXPECT_EQ(stored(sold.id).mid(0, 3), (QVariantList{agendaAt(18), agendaAt(18, 30), 4}));
    EXPECT_EQ(stored(sold.id)[4].toString(), "4");
    EXPECT_NE(screen->planner()->geometry().columnOf(kAgendaDay, 1), -1) << "every column is back";
    EXPECT_TRUE(panel->processTable()->processes().isEmpty()) << "no longer pending";

    // "Üye İşlemlerinde Bul" shows the member's history on the entry.
    screen->planner()->selectItems({sold.id});
    screen->findInMemberPanel();
    ASSERT_NE(panel->processTable()->processAt(panel->processTable()->currentRow()), nullptr);
    EXPECT_EQ(panel->processTable()->processAt(panel->processTable()->currentRow())->id, sold.id);
    EXPECT_EQ(panel->processTable()->processes().size(), 2) << "her whole history";
    shoot("AjandaUyePaneli.png");
}

TEST_P(AgendaScreenTest, TheRoomPickerFollowsTheDraggedBookingAndPlacesTheChosenRoom) {
    // Rooms 1 to 3 all serve service 1. Rooms 1 and 2 belong to Zeynep and the Sauna to Deniz.
    addRoom(2, "Oda 2", 1);
    addRoom(3, "Sauna", 1);
    for (const int room : {1, 2, 3})
        addLink("KRMEKANHIZMET", room, 1);
    addLink("KRMEKANGOREVLI", 1, 1);
    addLink("KRMEKANGOREVLI", 2, 1);
    addLink("KRMEKANGOREVLI", 3, 3);
    // Booking 10 is given room 1, so the picker preselects it.
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET MEKANID = 1 WHERE ID = 10"));
    screen->reload();
    PlannerView* planner = screen->planner();
    const QPoint from = *planner->viewportPointOf(10);
    mouse(QEvent::MouseButtonPress, from);
    // Only pressing and moving, with no release, so the picker is checked mid-drag.
    mouse(QEvent::MouseMove, from + QPoint(0, 12));
    RoomPicker* picker = screen->roomPicker();
    ASSERT_TRUE(picker->isVisible());
    QStringList rooms;
    for (int row = 0; row < picker->count(); ++row)
        rooms.append(picker->item(row)->text());
    EXPECT_EQ(rooms, (QStringList{"Oda 1", "Oda 2"})) << "the rooms of the service and of Zeynep";
    EXPECT_EQ(picker->currentItem()->text(), "Oda 1") << "the booking's own room";
    // Over Deniz's column the picker offers Deniz's rooms.
    mouse(QEvent::MouseMove,
          from + (planner->viewportPointOf(agendaAt(9), 3) - planner->viewportPointOf(agendaAt(9), 1)));
    ASSERT_EQ(picker->count(), 1);
    EXPECT_EQ(picker->item(0)->text(), "Sauna");
    // Moving back to the start before releasing leaves booking 10 where it was.
    mouse(QEvent::MouseMove, from + QPoint(0, 12));
    mouse(QEvent::MouseButtonRelease, from + QPoint(0, 12));

    // Only the room changes, to room 2. The staff stays Zeynep.
    screen->chooseRoom(10, 2);
    QueryResult room;
    ASSERT_TRUE(dm().DB().run("SELECT MEKANID, GOREVLIID FROM AJANDA WHERE ID = 10", {}, &room));
    EXPECT_EQ(room.value(0, 0).toInt(), 2);
    EXPECT_EQ(room.value(0, 1).toInt(), 1) << "the staff stays";
}

TEST_P(AgendaScreenTest, TheEquipmentClosureButtonOpensTheEquipmentClosureScreen) {
    // Registering the definition screens lets the "Alet" action open its screen.
    SpaDefinitionScreen::registerScreens();
    QAction* equipment = nullptr;
    for (QMenu* menu : screen->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (menu->title() == "Kapalı Zamanlar" && action->text() == "Alet")
                equipment = action;
        }
    }
    ASSERT_NE(equipment, nullptr);
    QString opened;
    // The modal screen is rejected once its title is read, so trigger() returns.
    whenModalAppears(*screen, [&opened](QDialog& dialog) {
        opened = dialog.windowTitle();
        dialog.reject();
    });
    equipment->trigger();
    EXPECT_EQ(opened, "Aletlerin Kullanılmadığı Tarihler");
}

TEST_P(AgendaScreenTest, APendingServiceIsDeletedOnlyWithTheRightAndAReason) {
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET UYEID = 2 WHERE ID = 40"));
    // Group SPA has no USERD row yet, so user 5 lacks the deletion right.
    dm().ctx().UserG = "SPA";
    dm().ctx().userId = 5;
    AgendaMemberPanel* panel = screen->memberPanel();
    panel->showMember(2);
    ASSERT_EQ(panel->processTable()->processes().size(), 1);
    Q_EMIT panel->processTable()->deleteRequested(40);
    EXPECT_EQ(messages().shown().last().text, "Hizmet silme yetkiniz yok!");
    // The refusal leaves booking 40 in state 0.
    EXPECT_EQ(stored(40)[5].toInt(), 0);

    ASSERT_TRUE(dm().DB().run("INSERT INTO USERD (KODU, FORM, LISTE, SIL) VALUES ('SPA', ?, 1, 1)",
                              {QStringLiteral("Spa Hizmet Silme Yetkisi")}));
    // The rights cache is cleared so the USERD row just added is read.
    ClearRightsCache();
    // The reason dialog is filled and accepted, which carries out the deletion.
    whenModalAppears(*screen, [](QDialog& dialog) {
        dialog.findChild<QPlainTextEdit*>()->setPlainText("Misafir vazgeçti");
        dialog.accept();
    });
    Q_EMIT panel->processTable()->deleteRequested(40);
    // The deleted service ends in state 9 and leaves the pending list.
    EXPECT_EQ(stored(40)[5].toInt(), 9);
    EXPECT_TRUE(panel->processTable()->processes().isEmpty());
}

TEST_P(AgendaScreenTest, TheQuickSaleDialogRequiresANameAndAddsASpaCustomer) {
    // The fixture's members were written past the member counter, which the desk never does.
    ASSERT_TRUE(dm().DB().run("UPDATE SAYACLAR SET SIRANO = 4 WHERE TABLENAME = 'UYEKART'"));
    AgendaMemberPanel* panel = screen->memberPanel();
    panel->lists()->setCurrentIndex(1);
    whenModalAppears(*screen, [this](QDialog& dialog) {
        auto* quick = qobject_cast<QuickSaleDialog*>(&dialog);
        ASSERT_NE(quick, nullptr);
        EXPECT_FALSE(quick->field("edOdaNo")->isVisibleTo(quick)) << "no hotel connection";
        quick->proposeCard();
        EXPECT_EQ(quick->field("edKartNo")->text().toInt(), 100001);
        // Accepting without a name only shows the message and leaves the dialog open, so it can be
        // accepted again below.
        quick->accept();
        EXPECT_EQ(messages().shown().last().text, "Lütfen Adını Girin!");
        quick->field("edAdi")->setText("Derya");
        quick->field("edSoyadi")->setText("Ünal");
        quick->field("edAciklama")->setText("Alerjisi var");
        quick->accept();
    });
    panel->startSale();
    QueryResult added;
    ASSERT_TRUE(
        dm().DB().run("SELECT UYEID, KARTNO, ACIKLAMA, UTIPID FROM UYEKART WHERE ADI = 'Derya'", {}, &added));
    ASSERT_EQ(added.rowCount(), 1);
    EXPECT_EQ(added.value(0, 1).toString(), "100001");
    EXPECT_EQ(added.value(0, 2).toString(), "Alerjisi var");
    EXPECT_EQ(added.value(0, 3).toInt(), 0);
    EXPECT_EQ(panel->memberId(), added.value(0, 0).toInt());

    // The folio switch needs the hotel: the dialog does not open.
    ASSERT_TRUE(dm().params().WriteParam("SPA", QStringLiteral("Islemleri Folyoya Gonder"), "1"));
    // With folio sending on and no hotel connection, ask returns 0 without opening the dialog.
    EXPECT_EQ(QuickSaleDialog::ask(dm(), screen), 0);
    EXPECT_EQ(messages().shown().last().text, QuickMember::noHotelText());
}

} // namespace

// Each TEST_P above is instantiated through MIRAVA_ON_BOTH_ENGINES.
MIRAVA_ON_BOTH_ENGINES(AgendaScreenTest);
