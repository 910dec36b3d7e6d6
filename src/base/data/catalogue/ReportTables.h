#pragma once

#include "data/catalogue/CatalogueGroup.h"

namespace mirava {

// Reports: the definitions of the ad-hoc reporting tool, kept in the main database too.
class ReportTables {
public:
    static const CatalogueGroup& group();
};

} // namespace mirava
