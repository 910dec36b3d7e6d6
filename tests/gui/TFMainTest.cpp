/*
 * Drives the main window TFMain against a database holding two members who came in today, one of
 * them with a birthday today. It covers the entry page, important days, closing and re-login,
 * themes, the SQL trace, menus, member passivation, the guest screen and the Ctrl+Alt unlock.
 * start() builds a fresh window each time and replaces the real login with a lambda, which counts
 * its calls and returns the chosen outcome. TearDown destroys the window before it clears the
 * static entry-control hook, so a hook installed by one test cannot reach the next. Questions are
 * answered through the scripted message service, queued before the action that asks them.
 */
#include "core/TFMain.h"
#include "account/AccountScreens.h"
#include "account/TFUYEMISAFIR.h"
#include "data/DbObjectInstaller.h"
#include "datamodule/ColourTheme.h"
#include "foundation/SqlTraceLog.h"
#include "main/EntryPage.h"
#include "main/HomePage.h"
#include "main/ImportantDaysPage.h"
#include "main/QueryResultModel.h"
#include "main/ScreenCommands.h"
#include "main/SettingsPage.h"
#include "main/SqlTracePage.h"
#include "main/ThemePalette.h"
#include "members/MemberContractView.h"
#include "members/MemberDbObjects.h"
#include "members/TFUyeKart.h"
#include "screens/ScreenOpener.h"
#include "support/DbTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <memory>

using namespace mirava;
using namespace mirava::test;

namespace {

// Expected texts of the two confirmation questions, compared verbatim with what the service
// recorded.
const QString kExitQuestion = QStringLiteral("Üye Çıkışı Yapılsın mı ?");
const QString kCloseQuestion = QStringLiteral("Program Kapanacaktır; Emin misiniz ?");

class TFMainTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The entry page shows the members inside with their photos.
        ASSERT_TRUE(applyTables({"UYEKART", "UYEGELIS", "UYEISLEM", "KRUYEISLEM", "KRUYEUYELIK", "UYEFOTO"}));
        DbObjectInstaller installer(dm());
        MemberContractView::install(installer);
        const QDate today = QDate::currentDate();
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, CEP, DTARIHI, VIP) VALUES "
            "(1, 'Ayşe', 'Kaya', '1001', '0532 111 22 33', ?, 1), (2, 'Mehmet', 'Şahin', '1002', NULL, ?, 0)",
            {QDate(1990, today.month(), today.day() == 29 && today.month() == 2 ? 28 : today.day()),
             QDate(1985, 1, 1).addDays(today.dayOfYear() + 40)}));
        // Ayşe came in at 09:15 and Mehmet at 10:05, which fixes the newest-first order the entry
        // page is expected to show.
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYEGELIS (UYEID, TARIH, SAAT, KARTNO, TIP) VALUES "
                          "(1, ?, ?, '1001', 'GIRIS'), (2, ?, ?, '1002', 'GIRIS')",
                          {today, QDateTime(today, QTime(9, 15)), today, QDateTime(today, QTime(10, 5))}));
        // Ayşe has a collection of 1250.5 three days ago. Mehmet has 40 of income against 100
        // collected today, which the entry page turns into 60,00.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYEISLEM (UYEID, ISLEMTIPI, ISLEM, GERCEK, GELIR, TAHSILAT, TARIH) VALUES "
            "(1, 3, ?, 0, 0, 1250.5, ?), (2, 0, 'Satış', 0, 40, 100, ?)",
            {QStringLiteral("Ödeme"), today.addDays(-3), today}));
        // A session user is set for the window's code. The guest test clears it again.
        dm().ctx().User = QStringLiteral("RESEPSIYON");
        messages().clear();
    }
    void TearDown() override {
        // The window goes first, while the database and the entry-control hook it may use still
        // exist.
        m_main.reset();
        EntryPage::setEntryControl(nullptr);
        DbTest::TearDown();
    }

    // The main window after a start in which somebody logs in (or not).
    bool start(bool loggedIn = true) {
        // The old window is destroyed before the new one is built, so a second start never has two
        // main windows alive.
        m_main.reset();
        m_main = std::make_unique<TFMain>(dm());
        // Every login, the start-up one and each re-login, increments m_logins, so tests can count
        // how many times the login ran.
        m_main->setLoginStep([this, loggedIn] {
            ++m_logins;
            return loggedIn;
        });
        const bool started = m_main->startUp();
        // Lets work queued during startUp finish before the test inspects the window.
        QApplication::processEvents();
        return started;
    }
    static QString cell(const QueryResultModel& model, int row, const QString& field) {
        // Finds the column by field name in the model's rows, so tests stay independent of column
        // order.
        const int column = model.rows().fieldIndex(field);
        return model.data(model.index(row, column)).toString();
    }
    void save(QWidget* widget, const QString& name) {
        QApplication::processEvents();
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(widget->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
    }

    std::unique_ptr<TFMain> m_main;
    int m_logins = 0;
};

TEST_P(TFMainTest, StartsOnTheEntryPageListingTheMembersInside) {
    ASSERT_TRUE(start());
    // Startup logs in exactly once and then shows the entry page.
    EXPECT_EQ(m_logins, 1);
    EXPECT_TRUE(m_main->isVisible());
    EXPECT_EQ(m_main->pages()->currentWidget(), m_main->entryPage());
    // Startup writes the built-in home picture to the home directory, and the home page then has a
    // picture.
    EXPECT_TRUE(QFile::exists(home() + "/AnaResim.JPG")) << "the built-in picture is saved";
    EXPECT_TRUE(m_main->findChild<HomePage*>()->hasPicture());
    // The theme is picked from today's date and applied to the whole application's palette.
    EXPECT_EQ(m_main->theme(), ColourTheme::forDate(QDate::currentDate()));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              ThemePalette::of(m_main->theme()).color(QPalette::Window));
    EXPECT_EQ(m_main->settings().cashRoomNumber, "T9999");

    const QueryResultModel& model = *m_main->entryPage()->model();
    ASSERT_EQ(model.rowCount(), 2);
    // Mehmet's 10:05 entry comes before Ayşe's 09:15 one.
    EXPECT_EQ(cell(model, 0, "ADISOYADI"), "Mehmet Şahin") << "the latest entry first";
    EXPECT_EQ(cell(model, 0, "SAAT"), "10:05");
    // 100 collected less 40 of income gives 60,00. Amounts use Turkish separators, so 1250.5 reads
    // 1.250,50.
    EXPECT_EQ(cell(model, 0, "EXTRABORCU"), "60,00 (A)");
    EXPECT_EQ(cell(model, 0, "UYELIKBORCU"), "-");
    EXPECT_EQ(cell(model, 1, "UYELIKBORCU"), "1.250,50 (B)");
    EXPECT_EQ(cell(model, 1, "TOPLAMBORCU"), "1.250,50 (B)");
    EXPECT_EQ(cell(model, 1, "BAKIYE"), "1.250,50 (B)");
    EXPECT_EQ(cell(model, 1, "TARIH"), QDate::currentDate().toString("dd.MM.yyyy"));

    // Without entry control the card box cannot take a card and says why.
    EXPECT_FALSE(m_main->entryPage()->cardBox()->isEnabled());
    EXPECT_FALSE(m_main->entryPage()->cardBox()->toolTip().isEmpty());
    m_main->resize(1280, 720);
    save(m_main.get(), "TFMain_GirisCikis.png");
}

// The hook must be installed before start, because the entry page enables its card box only when
// entry control exists.
TEST_P(TFMainTest, CardsAndExitsGoToEntryControl) {
    QStringList handed;
    EntryPage::setEntryControl([&handed](const QString& card) { handed.append(card); });
    ASSERT_TRUE(start());
    EntryPage& entry = *m_main->entryPage();
    ASSERT_TRUE(entry.cardBox()->isEnabled());
    // A blank box hands nothing on, a real card is handed as typed, and the box is cleared after a
    // read.
    entry.cardBox()->setText("  ");
    Q_EMIT entry.cardBox()->returnPressed();
    entry.cardBox()->setText("1001");
    Q_EMIT entry.cardBox()->returnPressed();
    EXPECT_EQ(handed, QStringList{"1001"}) << "an empty box reads nothing";
    EXPECT_TRUE(entry.cardBox()->text().isEmpty());

    // Double-clicking an inside member asks the exit question. No hands nothing on, while Yes
    // hands on that row's card, 1002 for Mehmet in row 0.
    messages().answerConfirm(ConfirmResult::No);
    Q_EMIT entry.list()->doubleClicked(entry.model()->index(1, 0));
    messages().answerConfirm(ConfirmResult::Yes);
    Q_EMIT entry.list()->doubleClicked(entry.model()->index(0, 0));
    EXPECT_EQ(handed, (QStringList{"1001", "1002"}));
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question), QStringList(2, kExitQuestion));
}

TEST_P(TFMainTest, ImportantDaysListTodaysBirthdaysOnTheirPage) {
    ASSERT_TRUE(start());
    ImportantDaysPage& page = *m_main->importantDaysPage();
    // The page reads nothing until it is shown and a choice is made.
    EXPECT_EQ(page.model()->rowCount(), 0) << "nothing is read while the page is hidden";
    m_main->pages()->setCurrentWidget(&page);
    page.choice()->setCurrentText("Bugün Yaş Günü Olanlar");
    QApplication::processEvents();
    // On 29 February Ayşe's stored birthday is the 28th, so no row is expected.
    const bool leapDay = QDate::currentDate().month() == 2 && QDate::currentDate().day() == 29;
    ASSERT_EQ(page.model()->rowCount(), leapDay ? 0 : 1);
    if (!leapDay) {
        EXPECT_EQ(cell(*page.model(), 0, "ADI"), "Ayşe");
    }
    page.choice()->setCurrentText("Üyeliği Bitenler");
    // Neither member has a running contract, so both are listed as ended.
    EXPECT_EQ(page.model()->rowCount(), 2) << "neither member has a running contract";
    page.choice()->setCurrentText("Bugün Yaş Günü Olanlar");
    m_main->resize(1280, 720);
    save(m_main.get(), "TFMain_OnemliGunler.png");
}

TEST_P(TFMainTest, WithoutALoginTheProgramDoesNotStart) {
    // A refused start-up login makes startUp return false, and the window is never shown.
    EXPECT_FALSE(start(false));
    EXPECT_FALSE(m_main->isVisible());
}

TEST_P(TFMainTest, ClosingAsksFirstAndARefusedReloginClosesWithoutAsking) {
    ASSERT_TRUE(start());
    // Closing asks first. No keeps the window, Yes closes it, so the same question is recorded
    // twice.
    messages().answerConfirm(ConfirmResult::No);
    EXPECT_FALSE(m_main->close());
    EXPECT_TRUE(m_main->isVisible());
    messages().answerConfirm(ConfirmResult::Yes);
    EXPECT_TRUE(m_main->close());
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question), QStringList(2, kCloseQuestion));

    messages().clear();
    ASSERT_TRUE(start());
    m_main->relogin();
    // Three logins: the first start, the second start and this re-login.
    EXPECT_EQ(m_logins, 3);
    EXPECT_TRUE(m_main->isVisible()) << "a successful re-login keeps the window";
    // A refused re-login closes the window without asking the closing question.
    m_main->setLoginStep([] { return false; });
    m_main->relogin();
    EXPECT_FALSE(m_main->isVisible());
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Question).isEmpty());
}

TEST_P(TFMainTest, ThemesApplyAtOnceAndSqlShowsOnlyWhileTicked) {
    ASSERT_TRUE(start());
    QListWidget& themes = *m_main->findChild<SettingsPage*>()->themes();
    // Picking a theme row applies it at once, both to the window and to the application palette.
    themes.setCurrentRow(ColourTheme::names().indexOf("Caramel"));
    EXPECT_EQ(m_main->theme(), "Caramel");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              ThemePalette::of("Caramel").color(QPalette::Window));

    QTabWidget& pages = *m_main->pages();
    const int sqlTab = pages.indexOf(m_main->sqlTracePage());
    // The SQL tab is hidden until the action is ticked. While it is ticked, statements appear on
    // it.
    EXPECT_FALSE(pages.isTabVisible(sqlTab));
    m_main->sqlAction()->setChecked(true);
    EXPECT_TRUE(pages.isTabVisible(sqlTab));
    SQLLookup("SELECT COUNT(*) FROM UYEGELIS");
    EXPECT_TRUE(m_main->sqlTracePage()->statements()->toPlainText().contains("UYEGELIS"));
    m_main->sqlAction()->setChecked(false);
    EXPECT_FALSE(pages.isTabVisible(sqlTab));
    // Once unticked, new statements add no trace lines.
    const int lines = dm().trace().lines().size();
    SQLLookup("SELECT 1");
    EXPECT_EQ(dm().trace().lines().size(), lines) << "nothing is traced while the tab is hidden";
}

TEST_P(TFMainTest, MenusOfferExactlyTheRegisteredScreens) {
    // The member card screen is registered before start, because the menus are built from the
    // screens registered at that moment.
    TFUyeKart::registerScreen();
    ASSERT_TRUE(start());
    QStringList offered;
    for (QAction* menu : m_main->menuBar()->actions())
        if (menu->menu())
            for (QAction* item : menu->menu()->actions())
                offered.append(item->text());
    // A command with a menu entry is offered exactly when its class is registered, and commands
    // without a menu are skipped.
    for (const ScreenCommand& command : ScreenCommand::all()) {
        if (command.menu.isEmpty())
            continue;
        SCOPED_TRACE(command.caption.toStdString());
        EXPECT_EQ(offered.contains(command.caption), ScreenOpener::isRegistered(command.className));
    }
    // These commands are offered whatever screens are registered.
    for (const char* fixed :
         {"Sisteme Giriş", "Sistemden Çıkış", "Database Seç ", "Çalışma Parametreleri",
          "Terminal Paremetreleri", "Genel Bakım", "SQL Göster", "Eğitim Videosu", "Çıkış"})
        EXPECT_TRUE(offered.contains(QString::fromUtf8(fixed))) << fixed;
    EXPECT_FALSE(offered.contains("Web Sitesine Git")) << "no address is set";
    // A registered screen's command carries its key.
    QAction* members = nullptr;
    for (QAction* menu : m_main->menuBar()->actions())
        if (menu->menu())
            for (QAction* item : menu->menu()->actions())
                if (item->text() == QString::fromUtf8("Üye Kimlik Kartları"))
                    members = item;
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(members->shortcut(), QKeySequence("F3"));
}

TEST_P(TFMainTest, TheMembersMenuSetsCardsActiveOrPassiveByTheirOwnMembershipEnd) {
    const QDate today = QDate::currentDate();
    // Ayşe is active but her membership ended yesterday. Mehmet is passive with an end date of
    // today, which still counts as running.
    ASSERT_TRUE(
        dm().DB().run("UPDATE UYEKART SET AKTIF = 'A', UYEBITIS = ? WHERE UYEID = 1", {today.addDays(-1)}));
    ASSERT_TRUE(dm().DB().run("UPDATE UYEKART SET AKTIF = 'P', UYEBITIS = ? WHERE UYEID = 2", {today}));
    ASSERT_TRUE(start());
    QAction* passivate = nullptr;
    for (QAction* menu : m_main->menuBar()->actions())
        if (menu->menu() && menu->text() == QStringLiteral("&Üyeler"))
            for (QAction* item : menu->menu()->actions())
                if (item->text() == QStringLiteral("Üyeliği Bitenleri Pasife Al"))
                    passivate = item;
    ASSERT_NE(passivate, nullptr);
    // The command sets each card by its own end date: Ayşe becomes passive and Mehmet active, and
    // no message is shown.
    passivate->trigger();
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKART WHERE UYEID = 1 AND AKTIF = 'P'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKART WHERE UYEID = 2 AND AKTIF = 'A'"), 1);
    EXPECT_TRUE(messages().shown().isEmpty())
        << "it runs without a question: " << messages().shown().value(0).text.toStdString();
}

TEST_P(TFMainTest, TheGuestButtonListsAndWritesTheGuestsOfTheMemberChosenInside) {
    // The guest screen needs its own table and the counter, config, log and form tables.
    ASSERT_TRUE(applyTables({"UYEMISAFIR", "SAYACLAR", "CONFIG", "LOG", "FORMLAR", "FORMDETAY"}));
    // Rights are not what this shows: nobody logged in may open every screen.
    dm().ctx().User.clear();
    DbObjectInstaller installer(dm());
    // Installs the member database objects the guest screen uses.
    MemberDbObjects::install(installer);
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO UYEMISAFIR (UYEID, ADISOYADI) VALUES (1, 'Zeynep Ak'), (2, 'Orhan Çelik')"));
    AccountScreens::registerScreens();
    ASSERT_TRUE(start());
    auto* guestsButton = m_main->entryPage()->findChild<QPushButton*>("btnUyeMisafir");
    ASSERT_NE(guestsButton, nullptr);
    auto* inside = m_main->entryPage()->findChild<QTableView*>();
    // Row 0 is Mehmet, member 2, so his guests are what the button should open.
    ASSERT_EQ(cell(*m_main->entryPage()->model(), 0, "ADISOYADI"), "Mehmet Şahin");
    inside->setCurrentIndex(inside->model()->index(0, 0));
    guestsButton->click();
    QApplication::processEvents();
    auto* guests = qobject_cast<TFUYEMISAFIR*>(ScreenOpener::instance("TFUYEMISAFIR"));
    ASSERT_NE(guests, nullptr) << messages().texts(ScriptedMessageService::Warning).join(' ').toStdString();
    // The screen opens for host member 2 and lists only that member's guest.
    EXPECT_EQ(guests->hostMember(), 2);
    ASSERT_EQ(guests->tDBG().recordCount(), 1);
    EXPECT_EQ(guests->tDBG().value("ADISOYADI").toString(), "Orhan Çelik");
    // Add presets the new record's UYEID to the host. The record is then cancelled so nothing is
    // written.
    ASSERT_TRUE(guests->Add());
    EXPECT_EQ(guests->tDBG().value("UYEID").toInt(), 2);
    guests->tDBG().cancel();
}

TEST_P(TFMainTest, CtrlAltEnablesTheDisabledControlsOfTheActiveScreenWhileHeld) {
    ASSERT_TRUE(start());
    auto* screen = new QWidget;
    auto* locked = new QPushButton("Kilitli", screen);
    auto* free = new QPushButton("Açık", screen);
    locked->setEnabled(false);
    // The screen has to be the active MDI subwindow, because the unlock acts on the active screen
    // only.
    m_main->screens()->setActiveSubWindow(m_main->screens()->addSubWindow(screen));
    screen->show();
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(screen, &ctrl);
    // Ctrl alone does nothing. Ctrl with Alt enables the disabled button, and releasing Alt
    // disables it again.
    EXPECT_FALSE(locked->isEnabled()) << "Ctrl alone does nothing";
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
    QApplication::sendEvent(screen, &alt);
    EXPECT_TRUE(locked->isEnabled());
    EXPECT_TRUE(free->isEnabled());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::ControlModifier);
    QApplication::sendEvent(screen, &release);
    EXPECT_FALSE(locked->isEnabled());
    // The button that was enabled to begin with stays enabled, so only controls disabled before
    // the unlock are put back.
    EXPECT_TRUE(free->isEnabled());
}

// Instantiates each TEST_P above once per database engine the macro covers.
MIRAVA_ON_BOTH_ENGINES(TFMainTest);

} // namespace
