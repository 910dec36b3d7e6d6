/*
 * Checks the member booking screen against a small spa with two services, three staff, two rooms
 * and one equipment set, joined by link tables, plus two members who each have one agenda row for
 * today. The test edits row 2 to a new start and service. It then checks what each picker offers,
 * picks staff and room, and saves. It reads the stored row back, then checks that a staff clash is
 * refused and that deleting a paid row is refused. The fixture's helpers come from SpaFixture, and
 * the suite runs once per database engine.
 */
#include "data/DbObjectInstaller.h"
#include "data/QueryResult.h"
#include "members/MemberDbObjects.h"
#include "screens/ScreenOpener.h"
#include "spa/BookingDetailRules.h"
#include "spa/BookingPlacer.h"
#include "spa/TFUyeRezervasyon.h"
#include "support/SpaFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTimeEdit>

using namespace mirava;
using namespace mirava::test;

namespace {

class BookingDetailScreenTest : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The screen and its rules read these tables, so they must exist before any rows are added
        // below.
        ASSERT_TRUE(applyTables({"DOVIZ", "SUBELER", "FORMLAR", "FORMDETAY", "USERD", "LOG", "KRUYEUYELIK",
                                 "UYELIKTIP", "UYEGELIS", "UYEISLEM", "KRUYEISLEM"}));
        addService(1, "Klasik Masaj", 1500, "TL", 50);
        addService(2, "Kese Köpük", 600, "TL", 30);
        addStaff(1, "Zeynep Ak");
        addStaff(2, "Ali Kurt");
        addStaff(3, "Deniz Su");
        addRoom(1, "Oda 1");
        addRoom(2, "Oda 2");
        addEquipment(1, "Sıcak Taş Seti");
        // Staff 3 is added but never linked to anything, which is why the staff picker later
        // leaves Deniz out even though she is free.
        for (int staff : {1, 2})
            addLink("KRHIZMETGOREVLI", 1, staff);
        for (int room : {1, 2})
            addLink("KRMEKANHIZMET", room, 1);
        addLink("KRHIZMETALET", 1, 1);
        for (int room : {1, 2}) {
            addLink("KRMEKANALET", room, 1);
            for (int staff : {1, 2})
                addLink("KRMEKANGOREVLI", room, staff);
        }
        for (int staff : {1, 2})
            addLink("KRALETGOREVLI", 1, staff);
        // The member database objects are installed before members are added, since addMember
        // writes into the tables they belong to.
        DbObjectInstaller installer(dm());
        MemberDbObjects::install(installer);
        addMember(1, "Ayşe", "Kaya", "1001");
        addMember(2, "Mehmet", "Demir", "1002");
        // Row 1 occupies 10:00 to 11:00 today; moving row 2 to 10:30 later overlaps it.
        addEntry(1, at(10, 0), at(11, 0), 1, 1, 0, 1, 0, 0, 1);
        // Row 2 is created with no times, and the UPDATE below gives it its times, member and
        // payment fields.
        addEntry(2, QDateTime(), QDateTime(), 0, 0, 0, 0, 0, 0, 1);
        ASSERT_TRUE(dm().DB().run(
            "UPDATE AJANDA SET START = ?, FINISH = ?, UYEID = 2, ADSOYAD = 'Mehmet Demir', UCRET = 1500, "
            "ODEME = 0, ODEMES = 'Oda Kredi', DOVIZKODU = 'TL', DOVIZTUTAR = 1500 WHERE ID = 2",
            {at(8, 0), at(8, 50)}));
        // The two rows owe 1500 - 1000 = 500 and 1500 - 0 = 1500, which add up to the 2.000,00 the
        // debt label must show.
        ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET UYEID = 1, ADSOYAD = 'Ayşe Kaya', UCRET = 1500, "
                                  "ODEME = 1000, ODEMES = 'Peşin' WHERE ID = 1"));
        // Registering lets ScreenOpener::ShowForm build the screen from its name.
        TFUyeRezervasyon::registerScreen();
    }
    // Puts every seeded and expected time on the current date, so rows and expectations agree on
    // whatever day the test runs.
    static QDateTime at(int hour, int minute) { return {QDate::currentDate(), QTime(hour, minute)}; }
    // Pending events are processed first so the screen is laid out before it is grabbed; the
    // directory is created if it is missing.
    void shoot(QWidget* screen, const QString& name) {
        QApplication::processEvents();
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
    }
    static QStringList names(const QListWidget* list) {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown.append(list->item(i)->text());
        return shown;
    }
    // Requires exactly one exact match, then selects it and emits itemActivated as a double click
    // or Enter would, which is what the screen reacts to.
    static void activate(QListWidget* list, const QString& name) {
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.first());
        Q_EMIT list->itemActivated(found.first());
    }
};

TEST_P(BookingDetailScreenTest, ABookingIsPlacedFromTheSuitableChoicesAndAClashIsRefused) {
    auto* screen = qobject_cast<TFUyeRezervasyon*>(ScreenOpener::ShowForm(dm(), "TFUyeRezervasyon"));
    ASSERT_NE(screen, nullptr);
    TDDSet& rows = screen->tDBG();
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(screen->findChild<QLabel*>("lblKalanBorc")->text(), QStringLiteral("Kalan Borç : 2.000,00  "));

    // Row 2 is the one edited; its start moves to 10:30, inside row 1's hour.
    ASSERT_TRUE(rows.locate("ID", 2));
    ASSERT_TRUE(screen->Edit());
    screen->findChild<QTimeEdit*>("edBaslangic")->setTime(QTime(10, 30));
    auto* service = screen->findChild<QComboBox*>("edHIZMETID");
    // Choosing another service first makes the final choice a real change of index, so Qt emits
    // currentIndexChanged even if Klasik Masaj was already current.
    service->setCurrentIndex(service->findText("Kese Köpük"));
    service->setCurrentIndex(service->findText("Klasik Masaj"));
    EXPECT_EQ(screen->findChild<QTimeEdit*>("edBitis")->time(), QTime(11, 30))
        << "50 minutes and 10 to prepare";
    // Lets any queued picker refresh run before the offered names are read.
    QApplication::processEvents();
    EXPECT_EQ(names(screen->pickerOf("GOREVLIID")), QStringList{"Ali Kurt"})
        << "Zeynep is busy, Deniz not linked";
    EXPECT_EQ(names(screen->pickerOf("MEKANID")), QStringList{"Oda 2"});
    EXPECT_EQ(names(screen->pickerOf("HIZMETID")), (QStringList{"Kese Köpük", "Klasik Masaj"}));
    EXPECT_EQ(names(screen->pickerOf("ALETID")), QStringList{QStringLiteral("Sıcak Taş Seti")});
    // Activating a picker entry must copy it into the matching combo box, which the next check
    // confirms.
    activate(screen->pickerOf("GOREVLIID"), "Ali Kurt");
    activate(screen->pickerOf("MEKANID"), "Oda 2");
    EXPECT_EQ(screen->findChild<QComboBox*>("edGOREVLIID")->currentText(), "Ali Kurt");
    EXPECT_EQ(screen->findChild<QLabel*>("lblKDV")->text(), "228,81");
    EXPECT_EQ(names(screen->pickerOf("MEKANID")), QStringList{"Oda 2"}) << "the row's own room stays offered";
    EXPECT_TRUE(screen->findChild<QComboBox*>("edUYEID")->currentText().startsWith("Mehmet Demir"));
    screen->resize(1280, 720);
    shoot(screen, "UyeRezervasyon.png");

    // Saving must raise no error; the row is then read straight from AJANDA to see what was
    // written.
    screen->AKaydet->trigger();
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).isEmpty())
        << messages().texts(ScriptedMessageService::Error).join('\n').toStdString();
    QueryResult stored;
    ASSERT_TRUE(dm().DB().run("SELECT START, FINISH, GOREVLIID, MEKANID, CAPTION, RESOURCESID FROM AJANDA "
                              "WHERE ID = 2",
                              {}, &stored));
    EXPECT_EQ(QueryResult::toDateTime(stored.value(0, 0)), at(10, 30));
    EXPECT_EQ(QueryResult::toDateTime(stored.value(0, 1)), at(11, 30));
    EXPECT_EQ(stored.value(0, 2).toInt(), 2);
    EXPECT_EQ(stored.value(0, 3).toInt(), 2);
    EXPECT_EQ(stored.value(0, 4).toString(),
              QStringLiteral("Mehmet Demir / Klasik Masaj / Oda 2 / Ali Kurt"));
    // RESOURCESID is read back as text.
    EXPECT_EQ(stored.value(0, 5).toString(), "2");

    // Putting Zeynep on it instead clashes with her booking: the desk is told and nothing is written.
    ASSERT_TRUE(rows.locate("ID", 2));
    ASSERT_TRUE(screen->Edit());
    auto* staff = screen->findChild<QComboBox*>("edGOREVLIID");
    staff->setCurrentIndex(staff->findText("Zeynep Ak"));
    screen->AKaydet->trigger();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
              QStringList{BookingPlacer::staffBusyText("Zeynep Ak")});
    // A refused save leaves the dataset out of Browse state, so the cancel below needs a queued
    // Yes to its confirmation.
    EXPECT_NE(rows.state(), TDDSet::State::Browse);
    messages().answerConfirm(ConfirmResult::Yes);
    screen->AVazgec->trigger();
    EXPECT_EQ(rows.state(), TDDSet::State::Browse);
    // The stored staff is still 2, which shows the refused change wrote nothing.
    ASSERT_TRUE(dm().DB().run("SELECT GOREVLIID FROM AJANDA WHERE ID = 2", {}, &stored));
    EXPECT_EQ(stored.value(0, 0).toInt(), 2);

    messages().clear();
    ASSERT_TRUE(rows.locate("ID", 1));
    messages().answerConfirm(ConfirmResult::Yes);
    // Row 1 carries a payment; deleting it is refused with the rules' cancel-instead message
    // instead of being carried out.
    screen->ASil->trigger();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
              QStringList{BookingDetailRules::cancelInsteadText()});
    delete screen;
}

} // namespace

// Instantiates the parameterised suite so each test runs on both database engines.
MIRAVA_ON_BOTH_ENGINES(BookingDetailScreenTest);
