/*
 * Reads the branch selector's entries: it runs choicesSql for the user's allowed branches and
 * marks a row ticked when its code is in the current branch list.
 */
#include "data/lists/BranchChoices.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "data/lists/BranchFilter.h"

#include <QStringList>

namespace mirava {

QVector<BranchChoices::Entry> BranchChoices::read(TMiravaDB& db, const QString& userBranchList,
                                                  const QString& current) {
    QVector<Entry> entries;
    QueryResult rows;
    // A failed query returns an empty list, the same as when no branches exist.
    if (!db.run(BranchFilter::choicesSql(userBranchList), {}, &rows))
        return entries;
    const QStringList ticked = BranchFilter::codes(current);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString text = rows.value(r, 0).toString();
        // The code is the text before the first space: "A Merkez" with current ",A,B," comes
        // ticked.
        entries.append({text, ticked.contains(text.section(' ', 0, 0))});
    }
    return entries;
}

} // namespace mirava
