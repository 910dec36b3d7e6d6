/*
 * Checks the pure rule functions that decide which screen commands are enabled, whether the card
 * page takes input, which update kinds dependent rows get, and which rights digits an opener asks
 * for. Rights are written as digit strings: rightsWithout() clears the ScreenRights flag for each
 * digit from 2 to 9 it is given. browsingOn() builds a baseline Situation of a browsed three-row
 * list on row 1. Each case changes one or two fields of that baseline, so a single condition
 * decides the expected result. No database is involved.
 */
#include "screens/StdCommandRules.h"
#include "screens/OpenRights.h"

#include <gtest/gtest.h>

using namespace mirava;

namespace {

using Command = StdCommandRules::Command;
using Page = StdCommandRules::Page;
using State = TDDSet::State;

// Each digit names one right to withhold. For example, "34" clears YetkiYenile and YetkiSil and
// leaves the other six set, and an empty string grants all eight. Digit 1 has no flag here.
ScreenRights rightsWithout(const QString& digits) {
    ScreenRights r;
    r.YetkiEkle = !digits.contains('2');
    r.YetkiYenile = !digits.contains('3');
    r.YetkiSil = !digits.contains('4');
    r.YetkiSec = !digits.contains('5');
    r.YetkiCogalt = !digits.contains('6');
    r.YetkiYazdir = !digits.contains('7');
    r.YetkiListele = !digits.contains('8');
    r.YetkiDetay = !digits.contains('9');
    return r;
}

// The baseline is row 1 of 3 in Browse with a detail present. Callers pick the page and then
// change single fields.
StdCommandRules::Situation browsingOn(Page page = Page::List) {
    StdCommandRules::Situation s;
    s.page = page;
    s.listState = State::Browse;
    s.recNo = 1;
    s.recordCount = 3;
    s.hasDetail = true;
    return s;
}

TEST(StdCommandRules, EachCommandFollowsItsRightAndItsSituation) {
    // linesCard shows the lines of a stored row on the card, and newLinesCard does the same for a
    // new row. readOnly is a list with no allowed update kinds, and editingRow is a card in Edit.
    auto linesCard = browsingOn(Page::Card);
    linesCard.linesShown = true;
    auto newLinesCard = linesCard;
    newLinesCard.newRecord = true;
    auto readOnly = browsingOn();
    readOnly.allowedKinds = 0;
    auto editingRow = browsingOn(Page::Card);
    editingRow.listState = State::Edit;
    // detailRows sits on a detail row that may be modified, inserted and deleted. readOnlyDetail
    // is the same with none of those kinds, and listWithoutDeletes keeps the detail's kinds but
    // makes the list read-only. empty has no records, so recNo is -1.
    auto detailRows = browsingOn(Page::Detail);
    detailRows.detailRow = true;
    detailRows.detailKinds = TDDSet::ukModify | TDDSet::ukInsert | TDDSet::ukDelete;
    auto readOnlyDetail = detailRows;
    readOnlyDetail.detailKinds = 0;
    auto listWithoutDeletes = detailRows;
    listWithoutDeletes.allowedKinds = 0;
    auto empty = browsingOn();
    empty.recordCount = 0;
    empty.recNo = -1;
    // Commands on a detail row follow the detail's own update kinds, not the list rights. A detail
    // row can be deleted with right 4 withheld and the list read-only, and copied without right 6.
    // Lines of a stored card row depend on right 3, but lines of a new row do not. View needs no
    // right, and Save needs only a row being edited.
    const struct {
        const char* why;
        Command command;
        QString missing; // rights digits taken away
        StdCommandRules::Situation situation;
        bool enabled;
    } cases[] = {
        {"add on the list", Command::Add, "", browsingOn(), true},
        {"add without right 2", Command::Add, "2", browsingOn(), false},
        {"add to a read-only list", Command::Add, "", readOnly, false},
        {"add from the card saves the card first", Command::Add, "", editingRow, true},
        {"add on the detail page", Command::Add, "", browsingOn(Page::Detail), false},
        {"delete a detail row", Command::Delete, "", detailRows, true},
        {"delete a detail row without right 4 on the list", Command::Delete, "4", listWithoutDeletes, true},
        {"delete on a read-only detail", Command::Delete, "", readOnlyDetail, false},
        {"delete on an empty detail page", Command::Delete, "", browsingOn(Page::Detail), false},
        {"copy a detail row", Command::Clone, "6", detailRows, true},
        {"copy on a read-only detail", Command::Clone, "", readOnlyDetail, false},
        {"a line of a stored row needs right 3", Command::Add, "3", linesCard, false},
        {"a line of a new row needs no right 3", Command::Add, "3", newLinesCard, true},
        {"change", Command::Edit, "", browsingOn(), true},
        {"change without right 3", Command::Edit, "3", browsingOn(), false},
        {"change a read-only list", Command::Edit, "", readOnly, false},
        {"change while changing", Command::Edit, "", editingRow, false},
        {"change on an empty list", Command::Edit, "", empty, false},
        {"view without rights", Command::View, "23456789", browsingOn(), true},
        {"delete", Command::Delete, "", browsingOn(), true},
        {"delete without right 4", Command::Delete, "4", browsingOn(), false},
        {"delete a line of a stored row without right 3", Command::Delete, "34", linesCard, false},
        {"delete a line with right 3", Command::Delete, "4", linesCard, true},
        {"select without right 5", Command::Select, "5", browsingOn(), false},
        {"copy without right 6", Command::Clone, "6", browsingOn(), false},
        {"copy a line without right 3", Command::Clone, "36", linesCard, false},
        {"detail", Command::Detail, "", browsingOn(), true},
        {"detail without right 9", Command::Detail, "9", browsingOn(), false},
        {"detail on the detail page", Command::Detail, "", browsingOn(Page::Detail), false},
        {"print without right 7", Command::Print, "7", browsingOn(), false},
        {"send", Command::Send, "", browsingOn(), true},
        {"send without right 8", Command::Send, "8", browsingOn(), false},
        {"save while changing", Command::Save, "23456789", editingRow, true},
        {"save while browsing", Command::Save, "", browsingOn(), false},
        {"next on the last row", Command::Next, "",
         [] {
             // recNo counts from 0 here, so 2 of 3 records is the last row and Next is off. Prior
             // from the baseline row 1 is on.
             auto s = browsingOn();
             s.recNo = 2;
             return s;
         }(),
         false},
        {"prior after the first row", Command::Prior, "", browsingOn(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // rightsWithout builds the rights from the digits each case withholds, so only the named
        // rights are missing.
        EXPECT_EQ(StdCommandRules::enabled(c.command, rightsWithout(c.missing), c.situation), c.enabled);
    }
}

TEST(StdCommandRules, TheCardTakesInputOnlyWhereTheRowMayChange) {
    // A card in Insert state takes input even without right 3. A browsed card takes it only with
    // auto-edit on and right 3 held.
    auto added = browsingOn(Page::Card);
    added.listState = State::Insert;
    auto viewed = browsingOn(Page::Card);
    const struct {
        const char* why;
        QString missing;
        StdCommandRules::Situation situation;
        bool autoEdit;
        bool editable;
    } cases[] = {
        {"a new row takes input without right 3", "3", added, false, true},
        {"a browsed row with auto-edit and right 3", "", viewed, true, true},
        {"a viewed row (auto-edit off)", "", viewed, false, false},
        {"a browsed row without right 3", "3", viewed, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(StdCommandRules::cardEditable(rightsWithout(c.missing), c.situation, c.autoEdit),
                  c.editable);
    }
    // The rows belonging to the card's row follow it: writable with right 3 or while the row is new.
    EXPECT_EQ(StdCommandRules::dependentUpdateKinds(rightsWithout("3"), viewed), 0);
    // A new row's dependents stay writable without right 3. With rights 2 and 6 also withheld
    // nothing is left, since neither adding nor copying is allowed.
    EXPECT_NE(StdCommandRules::dependentUpdateKinds(rightsWithout("3"), added), 0);
    EXPECT_EQ(StdCommandRules::dependentUpdateKinds(rightsWithout("236"), added), 0);
}

TEST(ScreenRights, TheListDatasetMayDoWhatTheRightsAllow) {
    // updateKinds() maps rights to TDDSet update kinds. Right 3 gives ukModify and right 4 gives
    // ukDelete. ukInsert stays while either right 2 or right 6 remains.
    EXPECT_EQ(rightsWithout("").updateKinds(), TDDSet::ukModify | TDDSet::ukInsert | TDDSet::ukDelete);
    EXPECT_EQ(rightsWithout("3").updateKinds(), TDDSet::ukInsert | TDDSet::ukDelete);
    EXPECT_EQ(rightsWithout("2").updateKinds() & TDDSet::ukInsert, TDDSet::ukInsert)
        << "a copy adds rows too";
    EXPECT_EQ(rightsWithout("26").updateKinds() & TDDSet::ukInsert, 0);
    EXPECT_EQ(rightsWithout("4").updateKinds() & TDDSet::ukDelete, 0);
    // menuItemDigit gives the digit for a menu item number; 1 and 9 map to themselves, and 14 is
    // capped at '9'.
    EXPECT_EQ(ScreenRights::menuItemDigit(1), QChar('1'));
    EXPECT_EQ(ScreenRights::menuItemDigit(9), QChar('9'));
    EXPECT_EQ(ScreenRights::menuItemDigit(14), QChar('9'));
}

TEST(OpenRights, EachOpenerAsksTheDigitOfItsMode) {
    using Kind = OpenRights::Kind;
    using Route = OpenRights::Route;
    // Each case states the digits OpenRights::digits returns. On ShowForm, a standard form needs
    // '1' in mode 0 and '35' in modes 1, 2 and -1. On the modal route a dialog needs '1' in mode 0
    // and '3' in mode 1. Login forms need nothing on either route.
    const struct {
        Route route;
        Kind kind;
        int mode;
        QString digits;
    } cases[] = {
        {Route::ShowForm, Kind::Standard, 0, "1"},       {Route::ShowForm, Kind::Standard, 1, "35"},
        {Route::ShowForm, Kind::Standard, -1, "35"},     {Route::ShowForm, Kind::Standard, 2, "35"},
        {Route::ShowForm, Kind::Dialog, 0, "3"},         {Route::ShowForm, Kind::Other, 0, "3"},
        {Route::ShowForm, Kind::Login, 0, ""},           {Route::ShowModalForm, Kind::Standard, 0, "1"},
        {Route::ShowModalForm, Kind::Dialog, 0, "1"},    {Route::ShowModalForm, Kind::Dialog, 1, "3"},
        {Route::ShowModalForm, Kind::Other, 0, ""},      {Route::ShowModalForm, Kind::Login, 1, ""},
        {Route::ShowSelectForm, Kind::Standard, 0, "1"},
    };
    for (const auto& c : cases) {
        // Route, kind and mode are printed as integers so a failing case can be found.
        SCOPED_TRACE(::testing::Message() << int(c.route) << "/" << int(c.kind) << "/" << c.mode);
        EXPECT_EQ(OpenRights::digits(c.route, c.kind, c.mode), c.digits);
    }
}

} // namespace
