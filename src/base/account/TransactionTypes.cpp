/*
 * Gives the four kinds a transaction type may have, and reads the width of ISLEMADI from the
 * ISLEMTIP table in the entry-table catalogue.
 */
#include "account/TransactionTypes.h"

#include "data/catalogue/EntryTables.h"

namespace mirava {

const QStringList& TransactionTypes::kinds() {
    static const QStringList list{QStringLiteral("GELIR"), QStringLiteral("TAHSILAT"),
                                  QStringLiteral("GIDER"), QStringLiteral("PARA IADE")};
    return list;
}

int TransactionTypes::nameWidth() {
    for (const TableDef& table : EntryTables::group().tables) {
        if (table.name == QLatin1String("ISLEMTIP"))
            return table.field(QStringLiteral("ISLEMADI"))->size;
    }
    // 0 when the catalogue has no ISLEMTIP table.
    return 0;
}

} // namespace mirava
