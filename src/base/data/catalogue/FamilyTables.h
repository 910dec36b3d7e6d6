#pragma once

#include "data/catalogue/CatalogueGroup.h"

namespace mirava {

// Tables of the maker's other programs (hotel, stock, work tracking) that the family's databases
// share; only the hotel's working date is read here.
class FamilyTables {
public:
    static const CatalogueGroup& group();
};

} // namespace mirava
