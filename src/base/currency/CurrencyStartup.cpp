#include "currency/CurrencyStartup.h"

#include "currency/CurrencyList.h"
#include "currency/ExchangeRates.h"
#include "datamodule/TFSDM.h"

namespace mirava {

void CurrencyStartup::run(TFSDM& dm) {
    // A failure here must not stop the start: the currency screens can mend it later.
    LoginContext& ctx = dm.ctx();
    CurrencyList(dm).ensure({ctx.localCurrency, QStringLiteral("TURK LIRASI"), {}});
    ctx.mainCurrencyRate = ExchangeRates(dm).DovizKuru(ctx.mainCurrency, {}, QDate::currentDate());
}

} // namespace mirava
