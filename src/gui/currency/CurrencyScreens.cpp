/*
 * Registers a factory for each currency screen with the screen opener under its class name, so
 * that the name can later be turned into a new screen built on the given data module.
 */
#include "currency/CurrencyScreens.h"

#include "currency/TFCaprazKur.h"
#include "currency/TFDoviz.h"
#include "currency/TFKurGir2.h"
#include "currency/TFWebKurOku.h"
#include "currency/TFWebKurOkuKKTC.h"
#include "currency/TFYTLCevir.h"
#include "screens/ScreenOpener.h"

namespace mirava {

// Each name here must match the name the opener is later asked for, as TFCaprazKur::open and
// TFKurGir2::importFromBank do; the lambdas only construct the screen.
void CurrencyScreens::registerScreens() {
    ScreenOpener::registerScreen(QStringLiteral("TFCaprazKur"),
                                 [](TFSDM& dm) { return new TFCaprazKur(dm); });
    ScreenOpener::registerScreen(QStringLiteral("TFYTLCevir"), [](TFSDM& dm) { return new TFYTLCevir(dm); });
    ScreenOpener::registerScreen(QStringLiteral("TFDoviz"), [](TFSDM& dm) { return new TFDoviz(dm); });
    ScreenOpener::registerScreen(QStringLiteral("TFKurGir2"), [](TFSDM& dm) { return new TFKurGir2(dm); });
    ScreenOpener::registerScreen(QStringLiteral("TFWebKurOku"),
                                 [](TFSDM& dm) { return new TFWebKurOku(dm); });
    ScreenOpener::registerScreen(QStringLiteral("TFWebKurOkuKKTC"),
                                 [](TFSDM& dm) { return new TFWebKurOkuKKTC(dm); });
}

} // namespace mirava
