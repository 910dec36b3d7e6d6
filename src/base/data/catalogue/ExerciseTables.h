#pragma once

#include "data/catalogue/CatalogueGroup.h"

namespace mirava {

// Exercise programmes: the exercise catalogue, the members' programmes and their body measurements.
class ExerciseTables {
public:
    static const CatalogueGroup& group();
};

} // namespace mirava
