/*
 * Connects the GUI to the data module for one session. The constructor registers the screens with
 * the screen registry and installs the report, text-output and report-question services as the
 * process-wide current ones. It also hooks the data module's messages, missing-connection and busy
 * callbacks, and the destructor clears each of these again. start() then connects, creates the
 * main window and runs its start-up. The output services find their parent through lambdas that
 * read m_main, so they work before the window exists.
 */
#include "core/GuiSession.h"

#include "account/AccountScreens.h"
#include "core/GuiMessageService.h"
#include "core/TFMain.h"
#include "currency/CurrencyScreens.h"
#include "datamodule/TFSDM.h"
#include "datamodule/TranslateText.h"
#include "entry/TFGiris.h"
#include "entry/TFGirisCikis.h"
#include "entry/TFUyeGirisCikis.h"
#include "entry/TFUyeGirisIzin.h"
#include "main/EntryPage.h"
#include "members/MemberScreens.h"
#include "members/TFSpaUyeUyelik.h"
#include "members/TFSpaUyelikDondurma.h"
#include "members/TFUyeKart.h"
#include "members/TFUyelikOtoPasif.h"
#include "reports/GuiReportOutput.h"
#include "reports/ReportQuestionDialog.h"
#include "screens/ParameterScreens.h"
#include "screens/TFDYSec.h"
#include "screens/TFOptions.h"
#include "screens/TFTableList.h"
#include "spa/SpaDefinitionScreen.h"
#include "spa/TFAjanda.h"
#include "spa/TFEsleme.h"
#include "spa/TFPersonelIzin.h"
#include "spa/TFUyeRezervasyon.h"
#include "textreports/GuiTextOutputWindows.h"
#include "users/IdleLogin.h"
#include "users/TFLogin.h"
#include "users/TFSifreDegistir.h"
#include "users/UserScreens.h"

#include <QApplication>
#include <QCursor>
#include <QScopedValueRollback>

namespace mirava {

// The default login step is the login screen's execLogin.
GuiSession::GuiSession(TFSDM& dm) : m_dm(dm), m_loginStep(&TFLogin::execLogin) {
    ParameterScreens::registerScreens();
    TFTableList::registerScreens();
    TFOptions::registerScreen();
    registerUserScreens();
    TFSifreDegistir::registerScreen();
    TFUyeKart::registerScreen();
    MemberScreens::registerScreens();
    TFSpaUyeUyelik::registerScreen();
    TFSpaUyelikDondurma::registerScreen();
    TFUyeGirisCikis::registerScreen();
    TFGirisCikis::registerScreen();
    TFGiris::registerScreen();
    TFUyeGirisIzin::registerScreen();
    // A card read on the entry page opens the entry/exit screen for that card.
    EntryPage::setEntryControl([&dm](const QString& card) { TFGirisCikis::ShowForm(dm, card); });
    TFUyelikOtoPasif::registerScreen();
    AccountScreens::registerScreens();
    CurrencyScreens::registerScreens();
    SpaDefinitionScreen::registerScreens();
    TFEsleme::registerScreen();
    TFUyeRezervasyon::registerScreen();
    TFAjanda::registerScreen();
    TFPersonelIzin::registerScreen();
    m_reportOutput =
        std::make_unique<GuiReportOutput>([this] { return static_cast<QWidget*>(m_main.get()); });
    ReportOutput::setCurrent(m_reportOutput.get());
    m_textOutput =
        std::make_unique<GuiTextOutputWindows>(dm, [this] { return static_cast<QWidget*>(m_main.get()); });
    TextOutputWindows::setCurrent(m_textOutput.get());
    m_messages = std::make_unique<GuiMessageService>([](const QString& text) { return TranslateText(text); },
                                                     [&dm] { return dm.ctx().language; });
    m_dm.setMessages(m_messages.get());
    m_reportQuestion = std::make_unique<ReportQuestionDialog>(dm);
    ReportQuestion::setCurrent(m_reportQuestion.get());
    m_dm.onMissingConnection = [this](DatabaseSettings& settings) { return chooseDatabase(settings); };
    // Override cursors stack, so each busy=true needs its own busy=false to restore the normal
    // cursor.
    m_dm.onBusy = [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
}

// Undoes every global hook set in the constructor and in start, so the registries and the data
// module never call into a destroyed session.
GuiSession::~GuiSession() {
    ReportOutput::setCurrent(nullptr);
    TextOutputWindows::setCurrent(nullptr);
    m_dm.onMissingConnection = nullptr;
    m_dm.onBusy = nullptr;
    m_dm.onStatusText = nullptr;
    m_dm.setMessages(nullptr);
    ReportQuestion::setCurrent(nullptr);
}

bool GuiSession::chooseDatabase(DatabaseSettings& settings) {
    // A database created on the screen is connected to at once: the screen must not ask for itself.
    if (m_choosingDatabase)
        return false;
    // Reset to false on every way out, including an exception.
    const QScopedValueRollback choosing(m_choosingDatabase, true);
    TFDYSec dialog(m_dm, m_main.get(), TFDYSec::When::BeforeConnecting);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The screen has stored its choice, so the settings are reloaded from there for the data
    // module's connect.
    settings = m_dm.LoadDatabaseSettings();
    return true;
}

bool GuiSession::start() {
    QString error;
    // The error goes through the message service already hooked up, before any window exists.
    if (!m_dm.start(&error)) {
        m_messages->showError(error);
        return false;
    }
    m_main = std::make_unique<TFMain>(m_dm);
    m_dm.onStatusText = [this](const QString& text, int panel) { m_main->setStatusText(text, panel); };
    // The login step is checked at each call, so a setLoginStep made after start still takes
    // effect.
    m_main->setLoginStep([this] { return m_loginStep && m_loginStep(m_dm, m_main.get()); });
    if (m_main->startUp()) {
        // Idle-login watching starts only once somebody has logged in.
        m_idleLogin = std::make_unique<IdleLogin>(m_dm, m_main.get());
        return true;
    }
    // Start-up failed or nobody logged in, so the status hook is dropped before the window it
    // writes to is destroyed.
    m_dm.onStatusText = nullptr;
    m_main.reset();
    return false;
}

} // namespace mirava
