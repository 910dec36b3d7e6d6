/*
 * Builds and runs the main window: a tabbed MDI area whose first, permanent tab holds the pages,
 * and into which ScreenOpener opens every other screen. The menus and the tool bar are built from
 * the ScreenCommand table, and two status panels sit below. The constructor only builds. startUp
 * must follow to read the settings, set the appearance, run the login and open the start-up
 * screens; it returns false when nobody logged in. Closing asks first, unless a failed relogin
 * forced it, and closes the other screens before the pages and the database connections.
 */
#include "core/TFMain.h"

#include "datamodule/ColourTheme.h"
#include "datamodule/DatabaseMaintenance.h"
#include "datamodule/TFSDM.h"
#include "entry/TFGirisCikis.h"
#include "foundation/HomePicture.h"
#include "foundation/ProgramInfo.h"
#include "main/DisabledControlsRevealer.h"
#include "main/EntryPage.h"
#include "main/HomePage.h"
#include "main/ImportantDaysPage.h"
#include "main/LocalFileOpener.h"
#include "main/ScreenCommands.h"
#include "main/SettingsPage.h"
#include "main/SqlTracePage.h"
#include "main/ThemePalette.h"
#include "members/CardDatePassivation.h"
#include "reports/ReportMenu.h"
#include "screens/ParameterScreens.h"
#include "screens/ScreenOpener.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressDialog>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>

namespace mirava {

namespace {
// Class names checked with isRegistered before they are opened at start.
const QString kAgenda = QStringLiteral("TFAjanda");
const QString kPassivation = QStringLiteral("TFUyelikOtoPasif");
// Parameter section that holds the help menu's web addresses.
const QString kWebSection = QStringLiteral("Sistem");
// The menu that gets the card-date passivation command; it must equal the ScreenCommand menu name
// exactly, '&' included.
const QString kMembersMenu = QStringLiteral("&Üyeler");

// An empty array when the resource cannot be opened.
QByteArray builtInHomePicture() {
    QFile file(QStringLiteral(":/main/AnaResim.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Classes without a picture of their own get the plain file icon.
QStyle::StandardPixmap toolIcon(const QString& className) {
    if (className == QLatin1String("TFUyeKart"))
        return QStyle::SP_FileDialogDetailedView;
    if (className == QLatin1String("TFGirisCikis"))
        return QStyle::SP_ArrowRight;
    if (className == QLatin1String("TFISLEMGIR"))
        return QStyle::SP_DialogSaveButton;
    if (className == QLatin1String("TFAjanda"))
        return QStyle::SP_FileDialogContentsView;
    return QStyle::SP_FileIcon;
}
} // namespace

TFMain::TFMain(TFSDM& dm, QWidget* parent) : QMainWindow(parent), m_dm(dm) {
    setObjectName("FMain");
    setWindowTitle(ProgramInfo::title());
    resize(1200, 800);
    m_screens = new QMdiArea(this);
    m_screens->setViewMode(QMdiArea::TabbedView);
    m_screens->setTabsClosable(true);
    m_screens->setTabsMovable(true);
    m_screens->setDocumentMode(true);
    setCentralWidget(m_screens);
    // Registered globally so opened screens land in this area; the destructor clears it.
    ScreenOpener::setHost(m_screens);
    // Two panels, numbered 0 and 1: panel 1 shows the database name and panel 0 other status
    // texts.
    for (QLabel*& panel : m_panels) {
        panel = new QLabel(this);
        statusBar()->addWidget(panel, 1);
    }
    setStatusText(m_dm.DB().databaseName(), 1);
    buildPages();
    buildMenus();
    // The revealer is owned by the window but filters the whole application's events, asking
    // activeScreen each time.
    qApp->installEventFilter(new DisabledControlsRevealer([this] { return activeScreen(); }, this));
}

TFMain::~TFMain() {
    ScreenOpener::setHost(nullptr);
}

void TFMain::buildPages() {
    // No parent yet; addSubWindow below reparents it into the MDI area.
    m_pages = new QTabWidget;
    m_pages->setObjectName("pcMain");
    m_home = new HomePage(m_pages);
    m_entry = new EntryPage(m_dm, m_pages);
    m_importantDays = new ImportantDaysPage(m_dm, m_pages);
    m_settingsPage = new SettingsPage(m_dm, m_pages);
    m_sqlTrace = new SqlTracePage(m_dm.trace(), m_pages);
    m_pages->addTab(m_home, QStringLiteral("Ana Sayfa"));
    m_pages->addTab(m_entry, QStringLiteral("Giriş - Çıkış"));
    m_pages->addTab(m_importantDays, QStringLiteral("Önemli Günler"));
    m_pages->addTab(m_settingsPage, QStringLiteral("Ayarlar"));
    m_pages->addTab(m_sqlTrace, QStringLiteral("SQL"));
    // The SQL tab exists from the start but shows only while tracing, through showSqlTrace.
    m_pages->setTabVisible(m_pages->indexOf(m_sqlTrace), false);
    m_pages->setCurrentWidget(m_entry);
    m_settingsPage->onThemeChosen = [this](const QString& theme) { applyTheme(theme); };

    // The pages are the first window tab and stay open for the whole run.
    m_pagesWindow = m_screens->addSubWindow(m_pages, Qt::FramelessWindowHint);
    m_pagesWindow->setWindowTitle(ProgramInfo::title());
    // Lets eventFilter refuse this window's own close.
    m_pagesWindow->installEventFilter(this);
    m_pagesWindow->showMaximized();
    // Tab 0 is the pages tab, added first, so its close button is removed.
    if (auto* tabs = m_screens->findChild<QTabBar*>())
        tabs->setTabButton(0, QTabBar::RightSide, nullptr);
}

// Every menu and tool-bar screen command comes through here. The entry/exit class is handled
// apart; the others open by class name with the command's tag and modality.
QAction* TFMain::screenAction(const ScreenCommand& command, const QString& caption) {
    auto* action = new QAction(caption, this);
    if (command.className == QLatin1String("TFGirisCikis")) {
        // The desk's entry screen starts on the member of the inside list's current row, if any, and
        // the list shows what it recorded.
        connect(action, &QAction::triggered, this, [this] {
            if (const int member = m_entry->currentMember())
                TFGirisCikis::ShowForm(m_dm, member);
            else
                TFGirisCikis::ShowForm(m_dm);
            // The inside list is refreshed after ShowForm returns.
            m_entry->refresh();
        });
        return action;
    }
    connect(action, &QAction::triggered, this, [this, command] {
        ScreenOpener::ShowForm(m_dm, command.className, 0, command.tag, command.modal);
    });
    return action;
}

void TFMain::addScreenCommands(QMenu* menu, const QString& menuName) {
    for (const ScreenCommand& command : ScreenCommand::all()) {
        // Only commands of this menu whose class is registered, so an unregistered screen leaves
        // no dead entry.
        if (command.menu != menuName || !ScreenOpener::isRegistered(command.className))
            continue;
        QAction* action = screenAction(command, command.caption);
        if (!command.shortcut.isEmpty())
            action->setShortcut(QKeySequence(command.shortcut, QKeySequence::PortableText));
        menu->addAction(action);
    }
}

void TFMain::addWebCommand(QMenu* menu, const QString& caption, const QString& key) {
    // The maker's addresses are settings; a command without one is left out.
    const QString address = m_dm.params().ReadParam(kWebSection, key, {}).trimmed();
    if (address.isEmpty())
        return;
    // fromUserInput also accepts an address typed without a scheme.
    menu->addAction(caption, this, [address] { QDesktopServices::openUrl(QUrl::fromUserInput(address)); });
}

void TFMain::buildMenus() {
    // The first name in ScreenCommand::menus is the system menu; the loop below builds the rest.
    QMenu* system = menuBar()->addMenu(ScreenCommand::menus().first());
    // Both entries run relogin: a new login replaces the user, and a failed or cancelled one
    // closes the program without asking.
    system->addAction(QStringLiteral("Sisteme Giriş"), this, &TFMain::relogin);
    system->addAction(QStringLiteral("Sistemden Çıkış"), this, &TFMain::relogin);
    system->addSeparator();
    addScreenCommands(system, ScreenCommand::menus().first());
    system->addSeparator();
    system->addAction(QStringLiteral("Database Seç "), this,
                      [this] { ParameterScreens::openDatabaseChoice(m_dm); });
    system->addAction(QStringLiteral("Çalışma Parametreleri"), this,
                      [this] { ParameterScreens::openWorkingParameters(m_dm); });
    system->addAction(QStringLiteral("Terminal Paremetreleri"), this,
                      [this] { ParameterScreens::openTerminalParameters(m_dm); });
    QAction* maintenance = system->addAction(QStringLiteral("Genel Bakım"), this, &TFMain::runMaintenance);
    maintenance->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_H));
    m_sqlAction = system->addAction(QStringLiteral("SQL Göster"));
    m_sqlAction->setCheckable(true);
    // Toggling shows or hides the SQL page and starts or stops the tracing.
    connect(m_sqlAction, &QAction::toggled, this, &TFMain::showSqlTrace);
    system->addSeparator();
    system->addAction(QStringLiteral("Çıkış"), this, &QWidget::close);

    for (const QString& name : ScreenCommand::menus().mid(1)) {
        QMenu* menu = menuBar()->addMenu(name);
        addScreenCommands(menu, name);
        if (name == kMembersMenu)
            menu->addAction(QStringLiteral("Üyeliği Bitenleri Pasife Al"), this,
                            &TFMain::passivateByCardDates);
        // A menu with no registered command and no extra action is hidden.
        menu->menuAction()->setVisible(!menu->isEmpty());
    }
    ReportMenu::fill(menuBar()->addMenu(QStringLiteral("Raporlar")), m_dm);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Yardım"));
    addWebCommand(help, QStringLiteral("Web Sitesine Git"), QStringLiteral("Web Sitesi Adresi"));
    addWebCommand(help, QStringLiteral("Tanıtım ve Destek"), QStringLiteral("Tanıtım ve Destek Adresi"));
    help->addAction(QStringLiteral("Eğitim Videosu"), this,
                    [this] { LocalFileOpener::open(m_dm, m_dm.folder().filePath("VIDEO/PIRNELSPA.HTML")); });

    m_toolBar = new QToolBar(QStringLiteral("Araç Çubuğu"), this);
    m_toolBar->setObjectName("tbMain");
    for (const ScreenCommand& command : ScreenCommand::all()) {
        if (command.toolCaption.isEmpty() || !ScreenOpener::isRegistered(command.className))
            continue;
        QAction* tool = screenAction(command, command.toolCaption);
        tool->setIcon(style()->standardIcon(toolIcon(command.className)));
        // Kept so applyAppearance can hide the payment button when the settings say so.
        if (command.className == QLatin1String("TFISLEMGIR"))
            m_paymentTool = tool;
        m_toolBar->addAction(tool);
    }
    QAction* quit =
        m_toolBar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Çıkış"));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

// Called from startUp after the settings are read. It only ever moves the bar to the left;
// otherwise the top placement from buildMenus stays.
void TFMain::applyAppearance() {
    m_toolBar->setToolButtonStyle(m_settings.toolBarPictures ? Qt::ToolButtonTextUnderIcon
                                                             : Qt::ToolButtonTextOnly);
    if (m_settings.toolBarLeft)
        addToolBar(Qt::LeftToolBarArea, m_toolBar);
    if (m_paymentTool)
        m_paymentTool->setVisible(m_settings.paymentButton);
}

// Runs for today's date and puts the counts in status panel 0, e.g. "3 aktif, 12 pasif"; on
// failure only the error box appears.
void TFMain::passivateByCardDates() {
    CardDatePassivation passivation(m_dm.DB());
    CardDateResult result;
    if (!passivation.run(QDate::currentDate(), &result)) {
        m_dm.messages().showError(passivation.lastError());
        return;
    }
    setStatusText(QStringLiteral("Üyeliği Bitenleri Pasife Al: %1 aktif, %2 pasif")
                      .arg(result.activated)
                      .arg(result.passivated),
                  0);
}

// Also called at start with the action's check state, so the tracing matches the menu mark.
void TFMain::showSqlTrace(bool on) {
    m_sqlTrace->setTracing(on);
    m_pages->setTabVisible(m_pages->indexOf(m_sqlTrace), on);
    if (on)
        m_pages->setCurrentWidget(m_sqlTrace);
}

// The theme is stored, applied to the whole application, then used for the MDI background and
// shown on the settings page as the one chosen.
void TFMain::applyTheme(const QString& theme) {
    m_theme = theme;
    ThemePalette::apply(theme);
    m_screens->setBackground(ThemePalette::of(theme).window());
    m_settingsPage->showTheme(theme);
}

void TFMain::runMaintenance() {
    // The range 0..1 holds until the first callback sets the real step count; a null cancel text
    // means no cancel button.
    QProgressDialog progress(QStringLiteral("Genel Bakım"), QString(), 0, 1, this);
    progress.setWindowTitle(QStringLiteral("Genel Bakım"));
    progress.setWindowModality(Qt::WindowModal);
    // Shown at once rather than after the default delay.
    progress.setMinimumDuration(0);
    // With autoClose off, reaching the maximum midway does not close the dialog.
    progress.setAutoClose(false);
    progress.show();
    const bool done =
        DatabaseMaintenance(m_dm).GenelBakim([&progress](int step, int steps, const QString& text) {
            progress.setMaximum(steps);
            // Steps are 1-based, and the bar counts finished steps: step 3 of 10 shows 2 of 10.
            progress.setValue(step - 1);
            progress.setLabelText(text);
            // The maintenance runs on this thread, so events are pumped here for the dialog to
            // repaint.
            QApplication::processEvents();
        });
    progress.setValue(progress.maximum());
    progress.close();
    if (done)
        m_dm.messages().showMsg(QStringLiteral("Genel Bakım tamamlandı."));
    else
        m_dm.messages().showWarning(QStringLiteral("Genel Bakım bazı tablolarda tamamlanamadı."));
}

// False when no login step is set or nobody logged in.
bool TFMain::login() {
    return m_loginStep && m_loginStep();
}

void TFMain::relogin() {
    if (login()) {
        applyTheme(ColourTheme::userTheme(m_dm, QDate::currentDate()));
        return;
    }
    // A failed relogin closes the window without the confirmation question.
    m_closeWithoutAsking = true;
    close();
}

bool TFMain::startUp() {
    // The database objects, the fixed rows and the translation switch were seen to by the data
    // module's start (StartupPreparation), which every start, with or without a window, runs.
    m_settings = MainWindowSettings::read(m_dm);
    // Applies the action's starting state to the SQL page and the tracing.
    showSqlTrace(m_sqlAction->isChecked());
    applyAppearance();
    m_home->setPicture(HomePicture::ensure(m_dm.folder(), builtInHomePicture()));
    // Comes before showMaximized, so when nobody logs in the window is never shown.
    if (!login())
        return false;
    showMaximized();
    // The card box takes the focus only when the entry page is the current page.
    if (m_pages->currentWidget() == m_entry)
        m_entry->focusCardBox();
    // The theme depends on the logged-in user and today's date, so it can only be applied after
    // login.
    applyTheme(ColourTheme::userTheme(m_dm, QDate::currentDate()));
    openAtStart();
    return true;
}

void TFMain::openAtStart() {
    if (MainWindowSettings::spaAgendaAtStart(m_dm) && ScreenOpener::isRegistered(kAgenda))
        ScreenOpener::ShowForm(m_dm, kAgenda);
    if (MainWindowSettings::passivationAtStart(m_dm) && ScreenOpener::isRegistered(kPassivation))
        ScreenOpener::ShowForm(m_dm, kPassivation, 0, 0, true);
}

// In the pages tab the current page counts as the active screen; the result is null when no
// subwindow is active.
QWidget* TFMain::activeScreen() const {
    QMdiSubWindow* active = m_screens->currentSubWindow();
    if (!active)
        return nullptr;
    return active == m_pagesWindow ? m_pages->currentWidget() : active->widget();
}

void TFMain::setStatusText(const QString& text, int panel) {
    // Only panels 0 and 1 exist; any other number is ignored.
    if (panel >= 0 && panel < 2)
        m_panels[panel]->setText(text);
}

bool TFMain::eventFilter(QObject* watched, QEvent* event) {
    // The pages close only with the window.
    if (watched == m_pagesWindow && event->type() == QEvent::Close && !m_closing) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFMain::closeEvent(QCloseEvent* event) {
    // The question is skipped only right after a failed relogin; the flag is reset so a later
    // close asks again.
    if (!m_closeWithoutAsking &&
        !m_dm.messages().confirm(QStringLiteral("Program Kapanacaktır; Emin misiniz ?"))) {
        event->ignore();
        return;
    }
    m_closeWithoutAsking = false;
    for (QMdiSubWindow* window : m_screens->subWindowList()) {
        // One screen refusing to close cancels the whole close, while the screens already closed
        // stay closed.
        if (window != m_pagesWindow && !window->close()) {
            event->ignore();
            return;
        }
    }
    // Now the pages window may close with the main window, and the connections are closed last.
    m_closing = true;
    m_dm.DB().close();
    m_dm.DBSetup().close();
    event->accept();
}

} // namespace mirava
