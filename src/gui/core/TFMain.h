#pragma once

#include "datamodule/MainWindowSettings.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabWidget;
class QToolBar;

namespace mirava {

class TFSDM;
class EntryPage;
class HomePage;
class ImportantDaysPage;
class SettingsPage;
class SqlTracePage;
struct ScreenCommand;

// The main window of the program. It carries the menus, the tool bar and the program's own pages
// (home, entry, important days, settings, SQL trace) as the first window tab; screens open as
// further tabbed sub-windows.
class TFMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMain(TFSDM& dm, QWidget* parent = nullptr);
    ~TFMain() override;

    // Who logs in, and how: true when somebody did.
    void setLoginStep(std::function<bool()> step) { m_loginStep = std::move(step); }
    // The steps of the first show, the login among them; false when nobody logged in, and the
    // program then ends.
    bool startUp();
    // "Sisteme Giriş" / "Sistemden Çıkış": somebody logs in again in place of the current user; the
    // open screens stay. Nobody logging in closes the program, so a left desk is not left open.
    void relogin();

    void applyTheme(const QString& theme);
    const QString& theme() const { return m_theme; }
    const MainWindowSettings& settings() const { return m_settings; }

    // Writes a text into a panel of the status bar (0 the left message panel, 1 the database panel).
    void setStatusText(const QString& text, int panel);
    QMdiArea* screens() const { return m_screens; }
    QTabWidget* pages() const { return m_pages; }
    EntryPage* entryPage() const { return m_entry; }
    ImportantDaysPage* importantDaysPage() const { return m_importantDays; }
    SqlTracePage* sqlTracePage() const { return m_sqlTrace; }
    QAction* sqlAction() const { return m_sqlAction; }
    QToolBar* toolBar() const { return m_toolBar; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    void buildMenus();
    void addScreenCommands(QMenu* menu, const QString& menuName);
    QAction* screenAction(const ScreenCommand& command, const QString& caption);
    void addWebCommand(QMenu* menu, const QString& caption, const QString& key);
    void applyAppearance();
    void showSqlTrace(bool on);
    void runMaintenance();
    // Sets member cards active or passive from the membership end kept on each card.
    void passivateByCardDates();
    bool login();
    void openAtStart();
    QWidget* activeScreen() const;

    TFSDM& m_dm;
    std::function<bool()> m_loginStep;
    MainWindowSettings m_settings;
    QString m_theme;
    QMdiArea* m_screens = nullptr;
    QMdiSubWindow* m_pagesWindow = nullptr;
    QTabWidget* m_pages = nullptr;
    HomePage* m_home = nullptr;
    EntryPage* m_entry = nullptr;
    ImportantDaysPage* m_importantDays = nullptr;
    SettingsPage* m_settingsPage = nullptr;
    SqlTracePage* m_sqlTrace = nullptr;
    QToolBar* m_toolBar = nullptr;
    QAction* m_sqlAction = nullptr;
    QAction* m_paymentTool = nullptr;
    QLabel* m_panels[2] = {nullptr, nullptr};
    bool m_closeWithoutAsking = false;
    bool m_closing = false;
};

} // namespace mirava
