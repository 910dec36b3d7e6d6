#pragma once

#include "data/catalogue/CatalogueGroup.h"

namespace mirava {

// Users and rights: branches, users and groups with their rights, internal messages, the last access
// of each user and the legal companies of the branches.
class UserTables {
public:
    static const CatalogueGroup& group();
    // Also kept by the spa module's companies, which must declare it the same way.
    static const TableDef& SUBEFIRMALAR();
};

} // namespace mirava
