/*
 * Builds the reports group from the TableDef that the setup catalog also lists, so both
 * declarations of RT_REPORTS stay identical.
 */
#include "data/catalogue/ReportTables.h"

#include "data/catalogue/SetupCatalogTables.h"

namespace mirava {

const CatalogueGroup& ReportTables::group() {
    static const CatalogueGroup group{"Raporlar",
                                      1,
                                      {
                                          SetupCatalogTables::RT_REPORTS(),
                                      }};
    return group;
}

} // namespace mirava
