#pragma once

#include <QDate>
#include <QString>

namespace mirava {

class TDDSet;

// How a list screen's filters become the conditions of its list dataset: the grid's filter row, the
// period bar, the chosen tab and the branch selector together, and when the dataset must read again.
class ListRefresh {
public:
    struct Inputs {
        QString gridFilter{};
        // The period filter is on and its bar is shown; the period applies when both dates are set.
        bool periodShown = false;
        QString periodColumn{};
        QDate firstDate{};
        QDate lastDate{};
        QString tabCondition{};
        bool branchSelectorShown = false;
        QString branchSelectorList{};
        QString userBranchList{};
        int maxRows = 1000; // the limit of an unfiltered list; 0 or less: none
    };

    struct Result {
        QString user{}; // the user's condition
        QString sube{}; // the branch condition
        QString top{};  // the row limit; empty for a filtered list
    };

    // Reads the dataset's branch columns and whether it requires a branch.
    static Result build(const Inputs& inputs, const TDDSet& dataset);
    // Reads the list again only when a condition changed, and opens it when closed; a read that fails
    // is tried once more after the table is repaired from the dataset's declared columns. Returns
    // whether the dataset is open; on failure its lastError() says why.
    static bool apply(TDDSet& dataset, const Result& result);
};

} // namespace mirava
