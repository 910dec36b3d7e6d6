/*
 * Tests the entry windows and the entry tile that uses them. The helper builds each EntryWindow
 * through the same parseDays and parseTime functions that the first test checks, so a parsing
 * change reaches every test. One table checks which window EntryWindow::choose picks at different
 * moments of the test Wednesday. Another table copies one fully open tile into variants that each
 * change a single field, then runs each variant through enabled() and entryRefusal(). It repeats
 * every variant with an open visit set. The last test follows the tile's texts as its fields are
 * filled in.
 */
#include "entry/EntryTile.h"
#include "entry/EntryWindow.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace mirava;

namespace {

// Wednesday 18 March 2026: weekday digit 2.
const QDate kEntryTileDay(2026, 3, 18);

// Builds a window from text, the way stored settings are read. With the default `from`, validFrom
// stays null, and such windows (1, 2 and 5 below) are chosen on the test day.
EntryWindow entryTileWindow(int id, const QString& days, const char* start, const char* end,
                            const QDate& from = {}) {
    EntryWindow window;
    window.id = id;
    window.validFrom = from;
    window.days = EntryWindow::parseDays(days);
    window.start = EntryWindow::parseTime(QString::fromLatin1(start));
    window.end = EntryWindow::parseTime(QString::fromLatin1(end));
    return window;
}

// Digits run from 0 for Monday to 6 for Sunday. parseDays drops empty, out-of-range (9),
// non-numeric and repeated entries, so "0;2; 4;;9;x;2" gives 0, 2, 4. parseTime trims spaces but
// refuses a dot as the separator.
TEST(EntryWindowTest, WeekdaysCountFromMondayAndTheListIsReadLeniently) {
    EXPECT_EQ(EntryWindow::weekdayDigit(QDate(2026, 3, 16)), 0); // Monday
    EXPECT_EQ(EntryWindow::weekdayDigit(kEntryTileDay), 2);
    EXPECT_EQ(EntryWindow::weekdayDigit(QDate(2026, 3, 22)), 6); // Sunday
    EXPECT_EQ(EntryWindow::parseDays(QStringLiteral("0;2; 4;;9;x;2")), (QList<int>{0, 2, 4}));
    EXPECT_TRUE(EntryWindow::parseDays(QString()).isEmpty());
    EXPECT_EQ(EntryWindow::parseTime(QStringLiteral(" 09:30 ")), QTime(9, 30));
    EXPECT_FALSE(EntryWindow::parseTime(QStringLiteral("9.30")).isValid());
}

// Only windows 1, 2 and 5 apply on the test Wednesday: 3 lists only digit 1 (Tuesday) and 4 starts
// the next day. A time strictly inside a window picks that window. Otherwise the earliest-opening
// window wins, so 12:00 and 13:00 (on boundaries) and 23:30 (after every window) all give window
// 2, which opens at 09:00.
TEST(EntryWindowTest, TheWindowOfNowContainsItStrictlyElseOpensFirst) {
    const QVector<EntryWindow> windows{
        entryTileWindow(1, "2", "18:00", "22:00"),
        entryTileWindow(2, "0;2", "09:00", "12:00"),
        entryTileWindow(3, "1", "07:00", "23:00"),                           // not on Wednesdays
        entryTileWindow(4, "2", "06:00", "23:00", kEntryTileDay.addDays(1)), // valid from tomorrow
        entryTileWindow(5, "2", "13:00", "15:00"),
    };
    const struct {
        QTime time;
        int window;
    } cases[] = {
        {QTime(10, 0), 2},
        {QTime(14, 0), 5},
        {QTime(19, 0), 1},
        // On a boundary no window contains the time strictly: the earliest one is taken.
        {QTime(12, 0), 2},
        {QTime(13, 0), 2},
        {QTime(23, 30), 2},
    };
    for (const auto& c : cases) {
        // Labels any failure inside the loop with the case's time.
        SCOPED_TRACE(c.time.toString().toStdString());
        const auto chosen = EntryWindow::choose(windows, QDateTime(kEntryTileDay, c.time));
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->id, c.window);
    }
    // kEntryTileDay plus three days is Saturday, digit 5. With no window for that day, choose
    // yields nothing instead of falling back to the earliest window.
    EXPECT_FALSE(EntryWindow::choose(windows, QDateTime(kEntryTileDay.addDays(3), QTime(10, 0))))
        << "no window lists Saturday";
}

// Each variant below is a copy of `open` with one field changed, so each refusal text traces back
// to that one field. Window bounds are compared by the minute: 12:00:59 is still inside
// 09:00–12:00, but 12:01 is not. A restricted tile with no window today refuses outright. With the
// quota reached (8 of 8) the tile stays enabled but still returns a refusal text.
TEST(EntryTileTest, EnablingFollowsTheMemberTheCardTheContractAndTheWindow) {
    EntryTile open;
    open.runsToday = true;
    open.contractActive = true;
    open.cardStatus = QStringLiteral("A");
    EntryTile windowed = open;
    windowed.restricted = true;
    windowed.window = entryTileWindow(1, "2", "09:00", "12:00");
    EntryTile noWindowToday = open;
    noWindowToday.restricted = true;
    EntryTile passive = open;
    passive.cardStatus = QStringLiteral("P");
    EntryTile inactive = open;
    inactive.contractActive = false;
    EntryTile ended = open;
    ended.runsToday = false;
    EntryTile full = open;
    full.quota = 8;
    full.entriesThisMonth = 8;
    // Starts from a default tile, not from `open`, so runsToday and contractActive keep their
    // default values.
    EntryTile visitOnly;
    visitOnly.openVisitOnly = true;
    visitOnly.cardStatus = QStringLiteral("A");

    const struct {
        const char* name;
        EntryTile tile;
        QTime time;
        bool enabled;
        const char* refusal;
    } cases[] = {
        {"open", open, QTime(3, 0), true, ""},
        {"window start", windowed, QTime(9, 0), true, ""},
        {"window end", windowed, QTime(12, 0), true, ""},
        {"window end, seconds into the minute", windowed, QTime(12, 0, 59), true, ""},
        {"after the window", windowed, QTime(12, 1), false, "Giriş saati dışında."},
        {"before the window", windowed, QTime(8, 59), false, "Giriş saati dışında."},
        {"no window today", noWindowToday, QTime(10, 0), false, "Bugün giriş izni yok."},
        {"passive card", passive, QTime(10, 0), false, "Üye kartı pasif."},
        {"inactive contract", inactive, QTime(10, 0), false, "Üyelik aktif değil."},
        {"contract not running", ended, QTime(10, 0), false, "Üyelik bugün geçerli değil."},
        // The quota leaves the tile enabled: the click says why nobody comes in.
        {"quota used up", full, QTime(10, 0), true, "Toplam giriş sayınız dolmuş."},
        // An open visit without a contract is only ever left.
        {"open visit without a contract", visitOnly, QTime(10, 0), false,
         "Üyeliğe bağlı olmayan kayıtla giriş yapılamaz."},
    };
    // For each case, checks enabled() and the refusal text at the case's time. It then sets
    // openVisitId on a copy, and that copy must be enabled even in the cases that were disabled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.tile.enabled(c.time), c.enabled);
        EXPECT_EQ(c.tile.entryRefusal(c.time), QString::fromUtf8(c.refusal));
        // A member inside can always leave, whatever keeps others out.
        EntryTile inside = c.tile;
        inside.openVisitId = 7;
        EXPECT_TRUE(inside.enabled(c.time));
    }
}

// A default tile shows the entry action and an unlimited count. Once openVisitId is set, the
// action becomes "Çıkış". countText puts the quota first and the entries second: quota 8 with 3
// entries gives "Giriş : 8/3". windowText stays empty while the tile is restricted with no window,
// and shows start/end once a window is set. openVisitOnly empties the count. openVisitNote formats
// the moment as dd.MM.yyyy hh:mm.
TEST(EntryTileTest, TextsOfTheTile) {
    EntryTile tile;
    tile.entriesThisMonth = 3;
    EXPECT_EQ(tile.actionText(), QStringLiteral("Giriş"));
    EXPECT_EQ(tile.countText(), QStringLiteral("Sınırsız Giriş. Toplam Giriş : 3"));
    EXPECT_TRUE(tile.windowText().isEmpty());
    tile.quota = 8;
    tile.openVisitId = 5;
    tile.restricted = true;
    EXPECT_TRUE(tile.windowText().isEmpty()) << "no window today";
    tile.window = entryTileWindow(1, "2", "09:00", "12:00");
    EXPECT_EQ(tile.actionText(), QStringLiteral("Çıkış"));
    EXPECT_EQ(tile.countText(), QStringLiteral("Giriş : 8/3"));
    EXPECT_EQ(tile.windowText(), QStringLiteral("Giriş/Çıkış Saati : 09:00/12:00"));
    tile.openVisitOnly = true;
    EXPECT_TRUE(tile.countText().isEmpty()) << "an open visit counts against no quota";
    EXPECT_EQ(EntryTile::openVisitNote(QDateTime(kEntryTileDay, QTime(8, 5))),
              QStringLiteral("Açık kayıt : 18.03.2026 08:05"));
}

} // namespace
