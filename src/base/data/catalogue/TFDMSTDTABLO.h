#pragma once

#include "data/TableDef.h"

namespace mirava {

// The standard module: the main-database tables that every program of the family keeps, in the
// order maintenance applies them.
class TFDMSTDTABLO {
public:
    static const QVector<TableDef>& tables();
    // Also listed by the spa module, which must declare it the same way.
    static const TableDef& SUBEFIRMALAR();
};

} // namespace mirava
