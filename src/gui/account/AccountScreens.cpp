/*
 * Registers the member account screens with ScreenOpener under their class names; four get a
 * factory lambda here, while TFISLEMGIR and TFUYEFATURA register themselves through their own
 * registerScreen.
 */
#include "account/AccountScreens.h"

#include "account/TFISLEMGIR.h"
#include "account/TFISLEMTANIM.h"
#include "account/TFTIslem.h"
#include "account/TFUYEBONUS.h"
#include "account/TFUYEFATURA.h"
#include "account/TFUYEMISAFIR.h"
#include "screens/ScreenOpener.h"

namespace mirava {

void AccountScreens::registerScreens() {
    // Each factory builds a new screen on the given data module whenever the opener asks for that
    // name.
    ScreenOpener::registerScreen(QStringLiteral("TFISLEMTANIM"),
                                 [](TFSDM& dm) { return new TFISLEMTANIM(dm); });
    ScreenOpener::registerScreen(QStringLiteral("TFUYEMISAFIR"),
                                 [](TFSDM& dm) { return new TFUYEMISAFIR(dm); });
    ScreenOpener::registerScreen(QStringLiteral("TFTIslem"), [](TFSDM& dm) { return new TFTIslem(dm); });
    ScreenOpener::registerScreen(QStringLiteral("TFUYEBONUS"), [](TFSDM& dm) { return new TFUYEBONUS(dm); });
    TFISLEMGIR::registerScreen();
    TFUYEFATURA::registerScreen();
}

} // namespace mirava
