#pragma once

#include "data/catalogue/CatalogueGroup.h"

namespace mirava {

// The spa: its resources (services and their groups, rooms, equipment, therapists, sellers, days) with
// the links and closures between them, the agenda with its deletion log, and the stock movements.
class SpaTables {
public:
    static const CatalogueGroup& group();
};

} // namespace mirava
