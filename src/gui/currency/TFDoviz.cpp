#include "currency/TFDoviz.h"

#include "currency/CurrencyList.h"
#include "screens/TDBGrid.h"

namespace mirava {

TFDoviz::TFDoviz(TFSDM& dm) : TFStdDev(dm, "FDoviz", "Döviz Listesi") {
    tDBG().eTableName = QStringLiteral("DOVIZ");
    tDBG().eOrder = QStringLiteral("KODU");
    DBG()->setCaption("KODU", QStringLiteral("Döviz Kodu"));
    DBG()->setCaption("ADI", QStringLiteral("Döviz Adı"));
    DBG()->setCaption("TCMBKODU", QStringLiteral("TCMB Döviz Kodu"));
    // A club that has never named a currency starts with the usual four.
    CurrencyList(dm).all();
    resize(560, 480);
}

} // namespace mirava
