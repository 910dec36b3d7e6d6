#include "BenchDatabase.h"
#include "EngineBenchmarks.h"
#include "data/TDDSet.h"

#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <string>

namespace {

using mirava::DbEngine;
using mirava::TDDSet;
using mirava::bench::BenchDatabase;
using mirava::bench::clubOrSkip;
using mirava::bench::registerForEngines;

// A club the size of a large chain, so the page comes from a table far larger than the page.
constexpr int kClubMembers = 100000;
// The list size screens open with by default.
constexpr int kPageRows = 1000;

// The member list as a screen opens it: the first page in key order.
void describeMemberPage(TDDSet& page) {
    page.eTableName = QStringLiteral("UYEKART");
    page.eOrder = QStringLiteral("UYEID");
    page.eTop = QString::number(kPageRows);
}

void countRows(benchmark::State& state) {
    state.counters["rows"] = kPageRows;
    state.SetItemsProcessed(state.iterations() * kPageRows);
}

bool wholePage(benchmark::State& state, int rows) {
    if (rows == kPageRows)
        return true;
    state.SkipWithError(("the page held " + std::to_string(rows) + " rows").c_str());
    return false;
}

// Opening holds every row with every column; closing drops them, as leaving the screen does.
void BM_TDDSetPage(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kClubMembers);
    if (!club)
        return;
    TDDSet page(club->dm().DB());
    describeMemberPage(page);
    for (auto _ : state) {
        if (!page.open()) {
            state.SkipWithError(("the page did not open: " + page.lastError()).toStdString().c_str());
            break;
        }
        if (!wholePage(state, page.recordCount()))
            break;
        page.close();
    }
    countRows(state);
}

// Floor: the dataset's own statement on the same connection, each value read once into a QVariant.
void BM_BareQueryPage(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kClubMembers);
    if (!club)
        return;
    mirava::TMiravaDB& db = club->dm().DB();
    TDDSet page(db);
    describeMemberPage(page);
    const QString sql = page.buildSelect();
    QSqlQuery query(db.database());
    query.setForwardOnly(true);
    for (auto _ : state) {
        const int rows = mirava::bench::readEveryValue(query, sql);
        if (rows < 0) {
            state.SkipWithError(("the page query failed: " + query.lastError().text()).toStdString().c_str());
            break;
        }
        if (!wholePage(state, rows))
            break;
    }
    countRows(state);
}

const bool kRegistered = [] {
    registerForEngines("BM_TDDSetPage", BM_TDDSetPage);
    registerForEngines("BM_BareQueryPage", BM_BareQueryPage);
    return true;
}();

} // namespace
