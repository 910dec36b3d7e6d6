#pragma once

#include "data/catalogue/CatalogueGroup.h"

namespace mirava {

// The standard module: the main-database tables that every program of the family keeps, gathered
// from the subsystems that declare them, in the order maintenance applies them.
class TFDMSTDTABLO {
public:
    // The counters come first: every other table's keys are drawn from them.
    static const QVector<const CatalogueGroup*>& groups();
    static const QVector<TableDef>& tables();
};

} // namespace mirava
