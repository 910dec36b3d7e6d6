#pragma once

#include "data/catalogue/CatalogueGroup.h"

namespace mirava {

// The tables of the application core and the data layer: the key counters, the working parameters,
// the change log and the general notes on records.
class CoreTables {
public:
    static const CatalogueGroup& group();
};

} // namespace mirava
