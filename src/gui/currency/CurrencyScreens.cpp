#include "currency/CurrencyScreens.h"

#include "currency/TFCaprazKur.h"
#include "currency/TFYTLCevir.h"
#include "screens/ScreenOpener.h"

namespace mirava {

void CurrencyScreens::registerScreens() {
    ScreenOpener::registerScreen(QStringLiteral("TFCaprazKur"),
                                 [](TFSDM& dm) { return new TFCaprazKur(dm); });
    ScreenOpener::registerScreen(QStringLiteral("TFYTLCevir"), [](TFSDM& dm) { return new TFYTLCevir(dm); });
}

} // namespace mirava
