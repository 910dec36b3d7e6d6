/*
 * Assembles the spa module from six catalogue groups in a fixed order and flattens them, once,
 * into one table list.
 */
#include "data/catalogue/TFdmSPATable.h"

#include "data/catalogue/CompanyTables.h"
#include "data/catalogue/ContractTables.h"
#include "data/catalogue/EntryTables.h"
#include "data/catalogue/ExerciseTables.h"
#include "data/catalogue/MemberTables.h"
#include "data/catalogue/SpaTables.h"

namespace mirava {

const QVector<const CatalogueGroup*>& TFdmSPATable::groups() {
    // Entry order is the order maintenance applies the groups, so reordering changes which tables
    // come first.
    static const QVector<const CatalogueGroup*> list{
        &MemberTables::group(),   &ContractTables::group(), &EntryTables::group(),
        &ExerciseTables::group(), &SpaTables::group(),      &CompanyTables::group(),
    };
    return list;
}

const QVector<TableDef>& TFdmSPATable::tables() {
    // Built on first use from the pointers above, all of which point to static groups.
    static const QVector<TableDef> list = CatalogueGroup::tablesOf(groups());
    return list;
}

} // namespace mirava
