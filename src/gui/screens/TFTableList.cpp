/*
 * Configures a standard screen as a fixed list over one named table and registers two such lists
 * by screen name with the opener.
 */
#include "screens/TFTableList.h"

#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"

namespace mirava {

TFTableList::TFTableList(TFSDM& dm, const QString& formName, const QString& caption, const QString& table,
                         const QString& order, bool editable)
    : TFStdDev(dm, formName, caption) {
    tDBG().eTableName = table;
    tDBG().eOrder = order;
    // A read-only list gets no allowed update kinds on its dataset and a non-editable grid, so
    // neither path can change rows.
    if (!editable)
        tDBG().eAllowedUpdateKinds = 0;
    DBG()->setEditable(editable);
}

void TFTableList::registerScreens() {
    ScreenOpener::registerScreen("TFKayitGecmisi", [](TFSDM& dm) {
        return new TFTableList(dm, "FKayitGecmisi", "Kayıt Geçmişi", "LOGLISTESI", "TARIH DESC, SAAT DESC",
                               false);
    });
    ScreenOpener::registerScreen("TFFormListesi", [](TFSDM& dm) {
        return new TFTableList(dm, "FFormListesi", "Form Listesi", "FORMLAR", "FORMADI", true);
    });
}

} // namespace mirava
