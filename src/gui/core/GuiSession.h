#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace mirava {

class TFSDM;
struct DatabaseSettings;
class GuiMessageService;
class ReportQuestionDialog;
class TFMain;
class IdleLogin;
class GuiReportOutput;
class GuiTextOutputWindows;

// Ties the headless data module to the windows: its questions go to the message screen, its
// status texts to the main window and its busy signal to the hour-glass cursor.
class GuiSession {
public:
    // Who logs in, asked over the main window: true when somebody did. The login screen by default.
    using LoginStep = std::function<bool(TFSDM& dm, QWidget* parent)>;

    explicit GuiSession(TFSDM& dm);
    ~GuiSession();

    void setLoginStep(LoginStep step) { m_loginStep = std::move(step); }

    // Connects, prepares the start-up state, has somebody log in and shows the main window; false
    // after telling the user why, or when nobody logged in.
    bool start();
    TFMain* mainWindow() const { return m_main.get(); }

private:
    // Where the data lives, asked when the connection settings lack it.
    bool chooseDatabase(DatabaseSettings& settings);

    TFSDM& m_dm;
    LoginStep m_loginStep;
    std::unique_ptr<GuiMessageService> m_messages;
    std::unique_ptr<ReportQuestionDialog> m_reportQuestion;
    std::unique_ptr<TFMain> m_main;
    std::unique_ptr<IdleLogin> m_idleLogin;
    std::unique_ptr<GuiReportOutput> m_reportOutput;
    std::unique_ptr<GuiTextOutputWindows> m_textOutput;
    bool m_choosingDatabase = false;
};

} // namespace mirava
