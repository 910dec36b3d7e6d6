#pragma once

#include "data/catalogue/CatalogueGroup.h"

namespace mirava {

// Entry and the member account: the entry windows of membership types, visits, guests, the account's
// rows with their transaction types and bonuses, and the spa desk's payments.
class EntryTables {
public:
    static const CatalogueGroup& group();
};

} // namespace mirava
