#pragma once

#include "data/TDDSet.h"
#include "screens/ScreenRights.h"

namespace mirava {

// When a command of the standard screen may run and what its card may change. Every way to a
// command — its button, a key, a double click, a menu item, a grid's signal — asks this one rule, so
// a command the rights close is closed on all of them. Adding is open on the card as well as on the
// list: from a card being changed it saves the card first.
class StdCommandRules {
public:
    enum class Command {
        Add,
        Edit,
        View,
        Delete,
        Select,
        Clone,
        Detail,
        Print,
        Send,
        Save,
        First,
        Prior,
        Next,
        Last
    };
    enum class Page { List, Card, Detail };

    // What the screen shows and holds when the rule is asked.
    struct Situation {
        Page page = Page::List;
        TDDSet::State listState = TDDSet::State::Inactive;
        int recNo = -1;
        int recordCount = 0;
        int allowedKinds = TDDSet::ukModify | TDDSet::ukInsert | TDDSet::ukDelete; // the list's own
        bool cachedList = false;   // the list writes through a cached transaction
        bool linesShown = false;   // the card shows its record-lines grid
        bool linesEditing = false; // a record line is being added or changed
        bool hasDetail = false;    // the screen has a detail list
        bool detailRow = false;    // the detail list shows a row
        int detailKinds = 0;       // what the detail list may write
        bool newRecord = false;    // the card shows a row added since the card opened

        // The list dataset's part of the situation.
        static Situation of(const TDDSet& list);
        bool hasRow() const { return listState != TDDSet::State::Inactive && recordCount > 0; }
        bool editing() const {
            return listState == TDDSet::State::Edit || listState == TDDSet::State::Insert;
        }
    };

    static bool enabled(Command command, const ScreenRights& rights, const Situation& situation);

    // Whether the row on the card may be written as a whole — its record lines, its detail rows, the
    // screen's own commands on it: with right 3, or while it is a new row added with right 2 or 6.
    static bool recordWritable(const ScreenRights& rights, const Situation& situation);
    // The update kinds of the record lines and of the detail list.
    static int dependentUpdateKinds(const ScreenRights& rights, const Situation& situation);
    // Whether typing into the card's editors may change the row. A row being added or changed takes
    // input; a browsed row only with auto-edit on, right 3 and a list that allows changes.
    static bool cardEditable(const ScreenRights& rights, const Situation& situation, bool autoEdit);
};

} // namespace mirava
