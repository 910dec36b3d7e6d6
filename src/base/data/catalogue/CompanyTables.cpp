/*
 * Builds the "Sirketler" group once, at version 1, from two table definitions declared with the
 * user and setup-catalog tables, in that order.
 */
#include "data/catalogue/CompanyTables.h"

#include "data/catalogue/SetupCatalogTables.h"
#include "data/catalogue/UserTables.h"

namespace mirava {

const CatalogueGroup& CompanyTables::group() {
    static const CatalogueGroup group{"Sirketler",
                                      1,
                                      {
                                          UserTables::SUBEFIRMALAR(),
                                          SetupCatalogTables::SIRKETLER(),
                                      }};
    return group;
}

} // namespace mirava
