/*
 * Times a card read at the entry desk against a floor of plain SQL statements that read the same
 * rows, on each engine, over a club of 100000 members. Both benchmarks pick the same cards through
 * entryCards before timing starts, then read them in turn. Each reports the rows it read per
 * iteration as an averaged counter, so a benchmark and its floor can be compared.
 */
#include "EngineBenchmarks.h"
#include "data/TMiravaDB.h"
#include "entry/EntryDesk.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>
#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

using mirava::DbEngine;
using mirava::EntryDesk;
using mirava::TMiravaDB;
using mirava::bench::BenchDatabase;
using mirava::bench::clubOrSkip;
using mirava::bench::readEveryValue;
using mirava::bench::registerForEngines;

constexpr int kEntryClubSize = 100000;
// Every fifth member holds a contract (the generator's kMembersPerContract).
constexpr int kEntryContracts = kEntryClubSize / 5;
// The cards read in turn, spread over the contract holders.
constexpr int kEntryCards = 64;
// Step between picked contracts, so the 64 cards are spread over the holders rather than clustered
// at the lowest keys.
constexpr int kEntryCardStride = 7919;

struct EntryCard {
    int member;
    QString card;
};

// The holders whose cards the desk reads, read before any measurement.
QVector<EntryCard> entryCards(TMiravaDB& db) {
    QVector<EntryCard> cards;
    for (int i = 0; i < kEntryCards; ++i) {
        // Turns the contract index into a member key that is a multiple of five, from 5 to 100000;
        // for example i = 2 gives (2 * 7919) % 20000 = 15838, so member (1 + 15838) * 5 = 79195.
        const int member = (1 + (i * kEntryCardStride) % kEntryContracts) * 5;
        mirava::QueryResult rows;
        // A member whose query fails or finds no row is left out, so the list can hold fewer than
        // kEntryCards cards.
        if (db.run(QStringLiteral("SELECT KARTNO FROM UYEKART WHERE UYEID = ?"), {member}, &rows) &&
            !rows.isEmpty())
            cards.append({member, rows.value(0, 0).toString()});
    }
    return cards;
}

// kAvgIterations divides the total by the iteration count, so the counter shows the rows of a
// single read.
void countEntryRows(benchmark::State& state, int64_t rows) {
    state.counters["rows"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}

// A card read at the desk: the search by card, the member with his balances and key, his tiles.
void BM_EntryCardRead(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kEntryClubSize);
    if (!club)
        return;
    EntryDesk desk(club->dm().DB());
    const QVector<EntryCard> cards = entryCards(club->dm().DB());
    const QDateTime now = QDateTime::currentDateTime();
    int64_t reads = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        // Cycles through the cards; the 65th read (reads = 64) wraps back to the first card.
        const EntryCard& card = cards.at(static_cast<int>(reads++ % cards.size()));
        const auto found = desk.find(card.card);
        const auto member = desk.member(card.member, now.date());
        const auto tiles = desk.tiles(card.member, now);
        // The run stops with the desk's error when any lookup fails, when the card search does not
        // find exactly one member, or when the member has no tiles.
        if (!found || found->size() != 1 || !member || !tiles || tiles->isEmpty()) {
            state.SkipWithError(("the card was not read: " + desk.lastError()).toStdString().c_str());
            break;
        }
        // The found member and the member record count as two rows, plus one for each tile.
        rows += 2 + tiles->size();
    }
    countEntryRows(state, rows);
}

// Floor: the same rows read by plain indexed statements: the card, the member's newest visit, his
// account and cash rows summed, his contracts with their types and this month's entries on each.
void BM_BareEntryQueries(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kEntryClubSize);
    if (!club)
        return;
    TMiravaDB& db = club->dm().DB();
    const QVector<EntryCard> cards = entryCards(db);
    // The date literals are built once, outside the timed loop, through the dialect, so each
    // engine gets its own date syntax.
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    const QString from = db.dialect().dateLiteral(monthStart);
    const QString tomorrow = db.dialect().dateLiteral(today.addDays(1));
    // Contracts that began before tomorrow and whose actual end, or their start when FIILI_BTARIH
    // is null, is today or later.
    const QString start = db.dialect().dateLiteral(today);
    QSqlQuery query(db.database());
    query.setForwardOnly(true);
    int64_t reads = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        const EntryCard& card = cards.at(static_cast<int>(reads++ % cards.size()));
        const QString id = QString::number(card.member);
        // The card number and key are joined into the statement text, so each engine parses all
        // five statements again on every read.
        const QStringList statements{"SELECT UYEID, ADI, SOYADI, TCKIMLIKNO, KARTNO, AKTIF, GIRISMESAJ, "
                                     "UYEBAS FROM UYEKART WHERE KARTNO = '" +
                                         card.card + "'",
                                     "SELECT TIP, ANAHTARNO FROM UYEGELIS WHERE UYEID = " + id +
                                         " ORDER BY TARIH DESC, SAAT DESC" + db.dialect().limitClause(1),
                                     "SELECT SUM(TAHSILAT), SUM(GELIR) FROM UYEISLEM WHERE UYEID = " + id,
                                     "SELECT SUM(BORC), SUM(ALACAK) FROM KRUYEISLEM WHERE UYEID = " + id,
                                     "SELECT C.UUYELIKID, C.AKTIF, C.GIRISCIKISACK, T.UYELIKTIPI, "
                                     "T.GIRISSAYISI, (SELECT COUNT(*) FROM "
                                     "UYEGELIS G WHERE G.UUYELIKID = C.UUYELIKID AND G.UYEID = " +
                                         id + " AND G.TARIH >= " + from +
                                         ") AS ADET FROM KRUYEUYELIK C LEFT JOIN UYELIKTIP T ON T.UTIPID = "
                                         "C.UTIPID WHERE (C.UYEID = " +
                                         id + " OR C.DOUBLE_UYEID = " + id + ") AND C.BTARIH < " + tomorrow +
                                         " AND COALESCE(C.FIILI_BTARIH, C.STARIH) >= " + start};
        for (const QString& sql : statements) {
            const int read = readEveryValue(query, sql);
            if (read < 0) {
                state.SkipWithError(("the floor failed: " + query.lastError().text()).toStdString().c_str());
                // A failure returns at once, before the rows counter is set.
                return;
            }
            rows += read;
        }
    }
    countEntryRows(state, rows);
}

// Runs once during static initialization, registering both benchmarks for every engine before the
// benchmarks are run.
const bool kEntryBenchmarksRegistered = [] {
    registerForEngines("BM_EntryCardRead", BM_EntryCardRead);
    registerForEngines("BM_BareEntryQueries", BM_BareEntryQueries);
    return true;
}();

} // namespace
