#pragma once

#include "data/catalogue/CatalogueGroup.h"

namespace mirava {

// The standard screens' configuration rows and their designs.
class ScreenTables {
public:
    static const CatalogueGroup& group();
};

} // namespace mirava
