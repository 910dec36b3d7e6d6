#pragma once

#include <QString>
#include <QVector>

namespace mirava {

class TMiravaDB;

// The entries of a branch selector: "code name" per branch the user may see, ticked when the branch
// is in the current branch list.
class BranchChoices {
public:
    struct Entry {
        QString text;
        bool ticked = false;
    };

    // `userBranchList` narrows the branches to the user's own (empty: every branch); `current` is the
    // branch list whose branches come ticked.
    static QVector<Entry> read(TMiravaDB& db, const QString& userBranchList, const QString& current);
};

} // namespace mirava
