/*
 * Registers the parameter and database-choice screens with the screen opener, and opens them only
 * after the system password is confirmed. Both parameter entries share one list screen, which is
 * told after opening whether it shows terminal or working parameters.
 */
#include "screens/ParameterScreens.h"

#include "datamodule/PasswordPrompt.h"
#include "screens/ScreenOpener.h"
#include "screens/TFConfig.h"
#include "screens/TFDYSec.h"
#include "screens/TFKonfig.h"

namespace mirava {

void ParameterScreens::registerScreens() {
    ScreenOpener::registerScreen(QStringLiteral("TFConfig"), [](TFSDM& dm) { return new TFConfig(dm); });
    ScreenOpener::registerScreen(QStringLiteral("TFKonfig"), [](TFSDM& dm) { return new TFKonfig(dm); });
    ScreenOpener::registerScreen(QStringLiteral("TFDYSec"), [](TFSDM& dm) { return new TFDYSec(dm); });
}

void ParameterScreens::openParameters(TFSDM& dm, bool terminal) {
    // An unconfirmed password opens nothing.
    if (!PasswordPrompt(dm).AskSystemPassword())
        return;
    // The mode is set on the screen itself: an open list is reused by the opener whichever mode it was in.
    if (auto* screen = qobject_cast<TFConfig*>(ScreenOpener::ShowForm(dm, QStringLiteral("TFConfig"))))
        screen->setTerminalMode(terminal);
}

void ParameterScreens::openWorkingParameters(TFSDM& dm) {
    openParameters(dm, false);
}

void ParameterScreens::openTerminalParameters(TFSDM& dm) {
    openParameters(dm, true);
}

void ParameterScreens::openDatabaseChoice(TFSDM& dm) {
    // Unlike the parameter lists, this screen opens through ShowModalForm rather than as a tab.
    if (PasswordPrompt(dm).AskSystemPassword())
        ScreenOpener::ShowModalForm(dm, QStringLiteral("TFDYSec"));
}

} // namespace mirava
