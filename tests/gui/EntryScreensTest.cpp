/*
 * Exercises the member entry desk screens against seeded members, memberships and visits. SetUp
 * creates two members whose first names share a prefix, an unlimited and an eight-visit membership
 * type, and two running contracts for the first member. The TFGirisCikis tests pin that screen's
 * clock to kDeskNow, so tile and quota checks do not follow the wall clock. Each test drives a
 * screen through its public calls or synthetic input, then checks the UYEGELIS visit rows it
 * wrote. The visit list and the entry window table are opened by name through ScreenOpener once
 * they are registered.
 */
#include "data/QueryResult.h"
#include "entry/EntryTilesView.h"
#include "entry/TFGiris.h"
#include "entry/TFGirisCikis.h"
#include "entry/TFGirisCikisUyeSec.h"
#include "entry/TFUyeGirisCikis.h"
#include "entry/TFUyeGirisIzin.h"
#include "screens/ScreenOpener.h"
#include "support/DbTest.h"
#include "support/ModalAnswer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>

using namespace mirava;
using namespace mirava::test;

namespace {

// Fixed desk time handed to setClock; the contract periods and visits seeded below are placed
// relative to it.
const QDateTime kDeskNow(QDate(2025, 6, 11), QTime(10, 30));

class EntryScreensTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(
            applyTables({"UYEKART", "KRUYEUYELIK", "UYELIKTIP", "UYEGELIS", "KRUYEGIRIS_IZIN", "UYEISLEM",
                         "KRUYEISLEM", "UYEFOTO", "CONFIG", "FORMLAR", "FORMDETAY", "USERD", "LOG"}));
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, AKTIF, GIRISMESAJ) VALUES "
                          "(1, 'Ayşe', 'Kaya', '1001', 'A', 'Havlu unutma'), "
                          "(2, 'Ayşegül', 'Demir', '1002', 'A', NULL)"));
        // Type 1 has GIRISSAYISI 0 and type 2 allows 8 entries; the quota test fills type 2's
        // allowance.
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYELIKTIP (UTIPID, UYELIKTIPI, ACIKLAMA, GIRISSAYISI) VALUES "
                          "(1, 'Fitness', 'Sınırsız salon', 0), (2, 'Havuz 8', 'Ayda sekiz giriş', 8)"));
        const QDate today = kDeskNow.date();
        // Contract 10 (type 1) carries a note and contract 11 (type 2) has none. Both run from two
        // months before to ten months after the desk day, so either is current at kDeskNow.
        ASSERT_TRUE(dm().DB().run("INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, UTIPID, BTARIH, STARIH, "
                                  "FIILI_BTARIH, AKTIF, GIRISCIKISACK) "
                                  "VALUES (10, 1, 1, ?, ?, ?, 1, 'Dolap 12'), (11, 1, 2, ?, ?, ?, 1, NULL)",
                                  {today.addMonths(-2).startOfDay(), today.addMonths(10).startOfDay(),
                                   today.addMonths(10).startOfDay(), today.addMonths(-2).startOfDay(),
                                   today.addMonths(10).startOfDay(), today.addMonths(10).startOfDay()}));
    }
    // Pending events are flushed so the grab shows laid-out contents before it is saved.
    void shoot(QWidget* screen, const QString& name) {
        QApplication::processEvents();
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
    }
    // Each visit is a closed entry on contract 11, one per earlier day counting back from the desk
    // day. With count 8 the visits fall one to eight days back, which stays inside the desk
    // clock's month.
    void visitsThisMonth(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(dm().DB().run("INSERT INTO UYEGELIS (UYEID, TARIH, SAAT, TIP, UUYELIKID, CIKISSAAT) "
                                      "VALUES (1, ?, ?, 'GIRIS', 11, ?)",
                                      {kDeskNow.date().addDays(-i - 1).startOfDay(), kDeskNow.addDays(-i - 1),
                                       kDeskNow.addDays(-i - 1).addSecs(3600)}));
    }
};

TEST_P(EntryScreensTest, CardReadShowsTheMemberAndATileClickRecordsTheEntry) {
    TFGirisCikis screen(dm());
    screen.setClock([] { return kDeskNow; });
    screen.search("1001");
    EXPECT_EQ(screen.memberId(), 1);
    // One tile per running contract of member 1.
    ASSERT_EQ(screen.tilesView()->tiles().size(), 2);
    // The key number typed here is stored on the new visit row as ANAHTARNO.
    screen.keyBox()->setText("12");
    screen.show();
    shoot(&screen, "TFGirisCikis.png");
    screen.chooseTile(0); // by contract number: 10, then 11
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    // The new entry is the only visit without an exit time.
    QueryResult visits;
    ASSERT_TRUE(dm().DB().run("SELECT UYEID, UUYELIKID, ANAHTARNO, TIP FROM UYEGELIS WHERE CIKISSAAT IS NULL",
                              {}, &visits));
    ASSERT_EQ(visits.rowCount(), 1);
    EXPECT_EQ(visits.value(0, "UUYELIKID").toInt(), 10);
    EXPECT_EQ(visits.value(0, "ANAHTARNO").toString(), "12");
}

TEST_P(EntryScreensTest, UsedUpQuotaRefusesTheEntryAndWritesNothing) {
    // Eight entries already made on contract 11 use up its type's allowance of 8.
    visitsThisMonth(8);
    TFGirisCikis screen(dm());
    screen.setClock([] { return kDeskNow; });
    screen.showMember(1);
    screen.keyBox()->setText("5");
    // Tile 1 is contract 11, the limited one.
    screen.chooseTile(1);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info), QStringList{"Toplam giriş sayınız dolmuş."});
    // Still only the eight seeded rows, so the refusal inserted nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEGELIS"), 8);
    EXPECT_NE(screen.result(), QDialog::Accepted);
}

TEST_P(EntryScreensTest, AnOpenVisitWithoutAContractHasATileThatClosesIt) {
    // An open entry without a UUYELIKID, an hour before desk time, adds a third tile after the two
    // contract tiles.
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYEGELIS (UYEID, TARIH, SAAT, TIP) VALUES (1, ?, ?, 'GIRIS')",
                              {kDeskNow.date().startOfDay(), kDeskNow.addSecs(-3600)}));
    TFGirisCikis screen(dm());
    screen.setClock([] { return kDeskNow; });
    screen.showMember(1);
    const QVector<EntryTile>& tiles = screen.tilesView()->tiles();
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_TRUE(tiles.at(2).openVisitOnly);
    EXPECT_EQ(tiles.at(2).actionText(), "Çıkış");
    EXPECT_TRUE(tiles.at(2).enabled(kDeskNow.time()));
    screen.show();
    shoot(&screen, "TFGirisCikis-acik-kayit.png");
    // The click on the tile, pressed and released where it is drawn.
    EntryTilesView* view = screen.tilesView();
    // The centre of the drawn tile rectangle is used, so the view's own hit test picks tile 2.
    const QPoint at = view->tileRect(2).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The press carries the left button in its held-buttons state and the release carries
        // none, as a real click would.
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEGELIS WHERE CIKISSAAT IS NULL"), 0);
    // The exit fills CIKISSAAT on the open row instead of adding a row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEGELIS"), 1) << "an exit writes no row";
}

TEST_P(EntryScreensTest, SeveralNamesOpenTheChoiceAndTheCardMustMatchExactly) {
    TFGirisCikis screen(dm());
    screen.setClock([] { return kDeskNow; });
    int offered = 0;
    // The handler answers the member choice dialog by taking row 1, the second name, and accepting
    // it.
    whenModalAppears(screen, [&offered](QDialog& dialog) {
        auto* choice = qobject_cast<TFGirisCikisUyeSec*>(&dialog);
        ASSERT_NE(choice, nullptr);
        offered = choice->list()->rowCount();
        choice->list()->selectRow(1);
        choice->accept();
    });
    // Lower-case ayşe matches both Ayşe and Ayşegül, so the choice opens with two rows.
    screen.search("ayşe");
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(screen.memberId(), 2);
    // memberId drops back to 0 after a search that finds no one, even though a member was shown
    // before.
    screen.search("100");
    EXPECT_EQ(screen.memberId(), 0) << "part of a card number finds nobody";
}

TEST_P(EntryScreensTest, VisitListOpens) {
    visitsThisMonth(2);
    TFUyeGirisCikis::registerScreen();
    QWidget* list = ScreenOpener::ShowForm(dm(), "TFUyeGirisCikis");
    ASSERT_NE(list, nullptr);
    list->resize(1100, 500);
    shoot(list, "TFUyeGirisCikis.png");
    // ShowForm hands back the screen, and the test deletes it itself.
    delete list;
}

TEST_P(EntryScreensTest, WindowTableStoresTickedDaysAndShowsTheirShortNames) {
    ASSERT_TRUE(applyTables({"SAYACLAR"}));
    TFUyeGirisIzin::registerScreen();
    auto* windows = qobject_cast<TFUyeGirisIzin*>(ScreenOpener::ShowForm(dm(), "TFUyeGirisIzin"));
    ASSERT_NE(windows, nullptr);
    // setType fixes the membership type that new rows take, which is checked right after Add.
    windows->setType(2);
    ASSERT_TRUE(windows->Add());
    EXPECT_EQ(windows->tDBG().value("UTIPIID").toInt(), 2) << "the type the screen was opened on";
    windows->tDBG().setValue("BSAAT", "09:00");
    windows->tDBG().setValue("SSAAT", "12:00");
    // Day boxes are numbered from 0; ticking 0 and 6 stores their indexes joined by a semicolon.
    windows->dayBox(0)->setChecked(true);
    windows->dayBox(6)->setChecked(true);
    EXPECT_EQ(windows->tDBG().value("GUNLER").toString(), "0;6");
    ASSERT_TRUE(windows->Save());
    QueryResult shown;
    // The UNION ALL adds a second row, x, and ORDER BY 1 puts the saved row first, because Pzt;Paz
    // sorts before x. The day-name expression therefore runs as part of a union ordered by its own
    // output.
    ASSERT_TRUE(dm().DB().run("SELECT " + TFUyeGirisIzin::daysShownSql() +
                                  " AS G FROM KRUYEGIRIS_IZIN UNION ALL SELECT 'x' ORDER BY 1",
                              {}, &shown));
    ASSERT_EQ(shown.rowCount(), 2);
    EXPECT_EQ(shown.value(0, "G").toString(), "Pzt;Paz");
    // Events are processed so the screen can read the saved row again, which fills the joined
    // GUNLERTEXT and UYELIKTIPI fields.
    QApplication::processEvents();
    EXPECT_EQ(windows->tDBG().value("GUNLERTEXT").toString(), "Pzt;Paz") << "the saved row is read again";
    EXPECT_EQ(windows->tDBG().value("UYELIKTIPI").toString(), "Havuz 8");
    windows->resize(900, 500);
    shoot(windows, "TFUyeGirisIzin.png");
    delete windows;
}

TEST_P(EntryScreensTest, DeskCheckReadsTheCardAndFinishesOnlyWithAFreeKey) {
    // Member 1 gets type 2 and a membership period around today by the real clock, because TFGiris
    // is not given kDeskNow.
    ASSERT_TRUE(
        dm().DB().run("UPDATE UYEKART SET UTIPID = 2, UYEBAS = ?, UYEBITIS = ?, UYEKISITIPI = 'Yetişkin' "
                      "WHERE UYEID = 1",
                      {QDate::currentDate().addMonths(-1), QDate::currentDate().addMonths(1)}));
    // Member 2 holds key 7 on an open visit today, which makes key 7 unavailable to others.
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO UYEGELIS (UYEID, TARIH, SAAT, TIP, ANAHTARNO) VALUES (2, ?, ?, 'GIRIS', '7')",
        {QDate::currentDate(), QDateTime::currentDateTime()}));
    TFGiris screen(dm());
    screen.show();
    auto* card = screen.findChild<QLineEdit*>("edKartNo");
    auto* key = screen.findChild<QLineEdit*>("edAnahtarNo");
    ASSERT_TRUE(card && key);
    card->setText("1001");
    // With a card but no key, finish loads the member and keeps the screen open.
    screen.finish();
    ASSERT_TRUE(screen.member());
    EXPECT_EQ(screen.member()->typeName, "Havuz 8");
    EXPECT_TRUE(screen.isVisible()) << "an entry needs a key number";
    key->setText("7");
    screen.finish();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error), QStringList{"Bu Anahtar Kullanılmakta "});
    EXPECT_TRUE(screen.isVisible());
    shoot(&screen, "TFGiris.png");
    // A free key lets finish accept the dialog.
    key->setText("8");
    screen.finish();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(EntryScreensTest);
