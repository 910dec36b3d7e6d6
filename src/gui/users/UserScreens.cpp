/*
 * Maps each user-area screen name to a factory that builds the screen on the given data module, so
 * the opener can create any of them by name.
 */
#include "users/UserScreens.h"

#include "screens/ScreenOpener.h"
#include "users/TFMesaj.h"
#include "users/TFSubeTanim.h"
#include "users/TFUser.h"
#include "users/TFUserGrup.h"
#include "users/TFUserSimple.h"
#include "users/TFYetkiTDev.h"

namespace mirava {

// Registering only stores the factories; no screen is built until one is opened.
void registerUserScreens() {
    ScreenOpener::registerScreen("TFUserGrup", [](TFSDM& dm) { return new TFUserGrup(dm); });
    ScreenOpener::registerScreen("TFYetkiTDev", [](TFSDM& dm) { return new TFYetkiTDev(dm); });
    ScreenOpener::registerScreen("TFUserSimple", [](TFSDM& dm) { return new TFUserSimple(dm); });
    ScreenOpener::registerScreen("TFUser", [](TFSDM& dm) { return new TFUser(dm); });
    ScreenOpener::registerScreen("TFSubeTanim", [](TFSDM& dm) { return new TFSubeTanim(dm); });
    ScreenOpener::registerScreen("TFMesaj", [](TFSDM& dm) { return new TFMesaj(dm); });
}

} // namespace mirava
