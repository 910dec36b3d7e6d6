/*
 * Assembles the standard module from seven catalogue groups in a fixed order and flattens them
 * into one table list.
 */
#include "data/catalogue/TFDMSTDTABLO.h"

#include "data/catalogue/CoreTables.h"
#include "data/catalogue/CurrencyTables.h"
#include "data/catalogue/FamilyTables.h"
#include "data/catalogue/MessagingTables.h"
#include "data/catalogue/ReportTables.h"
#include "data/catalogue/ScreenTables.h"
#include "data/catalogue/UserTables.h"

namespace mirava {

const QVector<const CatalogueGroup*>& TFDMSTDTABLO::groups() {
    // This order is the order the tables come out of tablesOf and are applied by maintenance, so
    // moving an entry changes that order.
    static const QVector<const CatalogueGroup*> list{
        &CoreTables::group(),      &UserTables::group(),   &CurrencyTables::group(), &ScreenTables::group(),
        &MessagingTables::group(), &ReportTables::group(), &FamilyTables::group(),
    };
    return list;
}

const QVector<TableDef>& TFDMSTDTABLO::tables() {
    // Computed once, on the first call, from groups(). Its pointers refer to function-local
    // statics, so they stay valid.
    static const QVector<TableDef> list = CatalogueGroup::tablesOf(groups());
    return list;
}

} // namespace mirava
