#pragma once

#include "data/TableDef.h"

namespace mirava {

// The spa module: members, contracts, the member account, exercise programmes and the spa agenda
// with its resources and stock, in the order maintenance applies them.
class TFdmSPATable {
public:
    static const QVector<TableDef>& tables();
};

} // namespace mirava
