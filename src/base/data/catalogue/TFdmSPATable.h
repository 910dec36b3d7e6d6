#pragma once

#include "data/catalogue/CatalogueGroup.h"

namespace mirava {

// The spa module: members, contracts, entry and the member account, exercise programmes and the spa
// agenda with its resources and stock, gathered from the subsystems that declare them, in the order
// maintenance applies them.
class TFdmSPATable {
public:
    static const QVector<const CatalogueGroup*>& groups();
    static const QVector<TableDef>& tables();
};

} // namespace mirava
