#pragma once

#include "data/catalogue/CatalogueGroup.h"

namespace mirava {

// The tables of the setup catalog that the program shares with the maker's other products:
// companies, value lists, the language dictionary, the transaction log and report definitions.
class SetupCatalogTables {
public:
    static const CatalogueGroup& group();
    static const QVector<TableDef>& tables() { return group().tables; }
    // Also listed by the main database's modules, which must declare them the same way.
    static const TableDef& SIRKETLER();
    static const TableDef& RT_REPORTS();
};

} // namespace mirava
