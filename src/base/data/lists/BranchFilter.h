#pragma once

#include "data/SqlDialect.h"

#include <QString>
#include <QStringList>

namespace mirava {

// The branch selector of a list screen. A branch list is a text of branch codes, each preceded and
// followed by "," (",A,B,"); an empty list means every branch.
class BranchFilter {
public:
    static QStringList codes(const QString& branchList);
    // The rows of the listed branches. Rows carry their branches either as a code list of their own
    // (KSKODU, SKODU: rows without one show in every branch) or as a branch id (SUBEID) when the
    // dataset requires a branch.
    static QString condition(const QString& branchList, bool hasKSKODU, bool hasSKODU, bool hasSubeId,
                             bool subeZorunlu, const SqlDialect& dialect);
    // The selector's check list: "code name" per branch, only the user's branches when the user has
    // a list.
    static QString choicesSql(const QString& userBranchList);
    // The branch list of the ticked "code name" entries; empty when none is ticked.
    static QString fromTicked(const QStringList& tickedTexts);
};

} // namespace mirava
