#pragma once

#include "support/RefusedRows.h"

namespace mirava::test {

// Makes the database refuse every account row (UYEISLEM) of one kind with `reason`, as a failing
// disk or a constraint would: the way to prove that a desk action leaves nothing half written.
inline bool refuseAccountRows(TMiravaDB& db, const QString& kind, const QString& reason) {
    return refuseRows(db, QStringLiteral("UYEISLEM"), reason, "NEW.ISLEM = '" + kind + "'");
}

} // namespace mirava::test
