#pragma once

#include "data/catalogue/CatalogueGroup.h"

namespace mirava {

// Memberships: the membership types with their prices, instalment plans and discounts, the contracts
// and their freezes.
class ContractTables {
public:
    static const CatalogueGroup& group();
};

} // namespace mirava
