/*
 * Sets up the instalment plan screen as a standard list screen on the UYETAKSIT table, ordered by
 * TAKSITID, with Turkish captions for its three columns.
 */
#include "members/TFUyeTaksit.h"

#include "screens/TDBGrid.h"

namespace mirava {

TFUyeTaksit::TFUyeTaksit(TFSDM& dm) : TFStdDev(dm, "FUyeTaksit", "Taksit Tanımları") {
    tDBG().eTableName = QStringLiteral("UYETAKSIT");
    tDBG().eOrder = QStringLiteral("TAKSITID");
    DBG()->setCaption("TAKSITID", QStringLiteral("K.No"));
    DBG()->setCaption("ACIKLAMA", QStringLiteral("Açıklama"));
    DBG()->setCaption("TAKSITSAYI", QStringLiteral("Taksit Sayısı"));
    resize(520, 420);
}

} // namespace mirava
