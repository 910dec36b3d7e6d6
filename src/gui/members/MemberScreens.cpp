/*
 * Registers four membership definition screens with ScreenOpener. Each is filed under its class
 * name with a factory that builds it for a given data module.
 */
#include "members/MemberScreens.h"

#include "members/TFDonemIslem.h"
#include "members/TFUyeIndirim.h"
#include "members/TFUyeTaksit.h"
#include "members/TFUyelikTip.h"
#include "screens/ScreenOpener.h"

namespace mirava {

void MemberScreens::registerScreens() {
    // Each lambda constructs its screen only when it is called, not at registration.
    ScreenOpener::registerScreen(QStringLiteral("TFUyelikTip"),
                                 [](TFSDM& dm) { return new TFUyelikTip(dm); });
    ScreenOpener::registerScreen(QStringLiteral("TFUyeTaksit"),
                                 [](TFSDM& dm) { return new TFUyeTaksit(dm); });
    ScreenOpener::registerScreen(QStringLiteral("TFDonemIslem"),
                                 [](TFSDM& dm) { return new TFDonemIslem(dm); });
    ScreenOpener::registerScreen(QStringLiteral("TFUyeIndirim"),
                                 [](TFSDM& dm) { return new TFUyeIndirim(dm); });
}

} // namespace mirava
