/*
 * Sets up the discount-reason screen as a list over KRUYEINDIRIM in ID order, with Turkish
 * captions for its four columns.
 */
#include "members/TFUyeIndirim.h"

#include "screens/TDBGrid.h"

namespace mirava {

TFUyeIndirim::TFUyeIndirim(TFSDM& dm) : TFStdDev(dm, "FUyeIndirim", "Üye İndirim Sebepleri") {
    tDBG().eTableName = QStringLiteral("KRUYEINDIRIM");
    tDBG().eOrder = QStringLiteral("ID");
    DBG()->setCaption("ID", QStringLiteral("K.No"));
    DBG()->setCaption("ACIKLAMA", QStringLiteral("Açıklama"));
    DBG()->setCaption("INDORAN", QStringLiteral("İndirim %"));
    DBG()->setCaption("YETKISEVIYE", QStringLiteral("Yetki Seviyesi"));
    // The rate shows with grouping and two decimals, so 12.5 appears as 12.50.
    DBG()->setDisplayFormat("INDORAN", QStringLiteral("#,##0.00"));
    resize(620, 420);
}

} // namespace mirava
