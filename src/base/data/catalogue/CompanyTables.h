#pragma once

#include "data/catalogue/CatalogueGroup.h"

namespace mirava {

// The companies: the legal companies of the branches and the company databases, which the spa
// module keeps in the main database as well.
class CompanyTables {
public:
    static const CatalogueGroup& group();
};

} // namespace mirava
