#pragma once

#include "data/catalogue/CatalogueGroup.h"

namespace mirava {

// Currencies: their definitions, the daily rates and the exchange desk's transactions.
class CurrencyTables {
public:
    static const CatalogueGroup& group();
};

} // namespace mirava
