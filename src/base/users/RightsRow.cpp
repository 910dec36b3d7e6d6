/*
 * Keeps the nine USERD flag columns and their screen titles as two lists in one order, so index i
 * of either list belongs to right digit i+1. listedColumns and setAll both rely on that order.
 */
#include "users/RightsRow.h"

#include "data/TDDSet.h"

namespace mirava {

const QStringList& RightsRow::flagColumns() {
    static const QStringList columns{"LISTE",  "EKLE",   "YENILE", "SIL",  "SEC",
                                     "COGALT", "YAZDIR", "RAPOR",  "DETAY"};
    return columns;
}

const QStringList& RightsRow::flagCaptions() {
    static const QStringList captions{"Liste",  "Ekle",   "Yenile", "Sil",  "Seç",
                                      "Çoğalt", "Yazdır", "Rapor",  "Detay"};
    return captions;
}

QString RightsRow::listedColumns() {
    return "USERDID, KODU, FORM, " + flagColumns().join(", ");
}

bool RightsRow::setAll(TDDSet& rights, bool granted) {
    // A closed or empty dataset, or one that cannot enter edit mode, returns false before any flag
    // is touched.
    if (!rights.isOpen() || rights.isEmpty() || !rights.edit())
        return false;
    for (const QString& column : flagColumns())
        rights.setValue(column, granted ? 1 : 0);
    return rights.post();
}

} // namespace mirava
