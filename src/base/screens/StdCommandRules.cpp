/*
 * Decides which commands of a standard list-and-card screen are enabled, from the user's
 * ScreenRights and a Situation snapshot. Situation::of fills only the list's state, position, row
 * count, allowed update kinds and cached-updates flag; the caller sets the page, the detail and
 * the line fields. recordWritable lets a record that was just added be written by someone who may
 * add or copy but not change, and dependentUpdateKinds passes that on to the dependent datasets.
 */
#include "screens/StdCommandRules.h"

#include "data/TDDTransaction.h"

namespace mirava {

StdCommandRules::Situation StdCommandRules::Situation::of(const TDDSet& list) {
    Situation situation;
    situation.listState = list.state();
    situation.recNo = list.recNo();
    situation.recordCount = list.recordCount();
    situation.allowedKinds = list.eAllowedUpdateKinds;
    // cachedList is false when the list has no transaction.
    situation.cachedList = list.eTransaction() && list.eTransaction()->CachedUpdates;
    return situation;
}

bool StdCommandRules::recordWritable(const ScreenRights& rights, const Situation& situation) {
    // A record the user added or copied stays writable without the change right. With only right
    // 2, a row in Insert state is writable but a browsed row is not.
    const bool added = situation.newRecord || situation.listState == TDDSet::State::Insert;
    return rights.YetkiYenile || (added && (rights.YetkiEkle || rights.YetkiCogalt));
}

int StdCommandRules::dependentUpdateKinds(const ScreenRights& rights, const Situation& situation) {
    // Dependent datasets get all three update kinds or none, depending on whether the record is
    // writable.
    return recordWritable(rights, situation) ? TDDSet::ukModify | TDDSet::ukInsert | TDDSet::ukDelete : 0;
}

bool StdCommandRules::cardEditable(const ScreenRights& rights, const Situation& situation, bool autoEdit) {
    if (situation.editing())
        return true;
    // Outside editing, a card opens for edit only on a browsed row that exists, with autoEdit set
    // and both the change right and ukModify allowing it.
    return situation.listState == TDDSet::State::Browse && situation.hasRow() && autoEdit &&
           rights.YetkiYenile && (situation.allowedKinds & TDDSet::ukModify);
}

bool StdCommandRules::enabled(Command command, const ScreenRights& rights, const Situation& situation) {
    const bool browsing = situation.listState == TDDSet::State::Browse;
    const bool row = situation.hasRow();
    const bool inserts = situation.allowedKinds & TDDSet::ukInsert;
    const bool changes = situation.allowedKinds & TDDSet::ukModify;
    const bool deletes = situation.allowedKinds & TDDSet::ukDelete;
    const bool lines = situation.page == Page::Card && situation.linesShown;
    const bool linesWritable = lines && recordWritable(rights, situation);
    // On the detail page deleting and copying act on the detail rows, which the row's own writing
    // right governs; on a card that shows its record lines, adding, deleting and copying act on the lines.
    if (situation.page == Page::Detail && command == Command::Delete)
        return situation.detailRow && (situation.detailKinds & TDDSet::ukDelete);
    if (situation.page == Page::Detail && command == Command::Clone)
        return situation.detailRow && (situation.detailKinds & TDDSet::ukInsert);
    switch (command) {
    case Command::Add:
        return rights.YetkiEkle && inserts && situation.page != Page::Detail && (!lines || linesWritable);
    case Command::Edit:
        return rights.YetkiYenile && row && changes && browsing;
    case Command::View:
        return true;
    case Command::Delete:
        // Deleting a record line is checked against the record's writability and ukModify, not
        // against right 4 or ukDelete.
        return lines ? linesWritable && changes : rights.YetkiSil && row && deletes && browsing;
    case Command::Select:
        return rights.YetkiSec && row && browsing;
    case Command::Clone:
        return lines ? linesWritable : rights.YetkiCogalt && row && inserts && browsing;
    case Command::Detail:
        return rights.YetkiDetay && situation.page != Page::Detail && situation.hasDetail;
    case Command::Print:
        return rights.YetkiYazdir;
    case Command::Send:
        return rights.YetkiListele;
    case Command::Save:
        // Save is enabled while the list or its lines are being edited, and on any card of a list
        // with cached updates whatever its state.
        return situation.editing() || (situation.cachedList && situation.page == Page::Card) ||
               situation.linesEditing;
    case Command::First:
    case Command::Prior:
        // recNo counts from 0: at recNo 0 First and Prior are disabled, and at recNo 4 of 5 rows
        // Next and Last are disabled.
        return row && situation.recNo > 0;
    case Command::Next:
    case Command::Last:
        return row && situation.recNo < situation.recordCount - 1;
    }
    return false;
}

} // namespace mirava
