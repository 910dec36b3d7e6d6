#include "BenchDatabase.h"
#include "EngineBenchmarks.h"
#include "data/TMiravaDB.h"
#include "screens/TDBGrid.h"
#include "screens/TFStdDev.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

using mirava::DbEngine;
using mirava::TFSDM;
using mirava::TFStdDev;
using mirava::bench::BenchDatabase;
using mirava::bench::clubOrSkip;
using mirava::bench::readEveryValue;
using mirava::bench::registerForEngines;

// The club and the page of the data-layer benchmarks, so BM_BareQueryPage is the opening's floor.
constexpr int kClubMembers = 100000;
constexpr int kPageRows = 1000;
// Typed into the first-name filter in turn, so every change reads the list again; each finds a few
// thousand members (Ayşe; Mehmet and Merve).
const QStringList kNameFilters{QStringLiteral("Ay"), QStringLiteral("Me")};

void skip(benchmark::State& state, const QString& why) {
    state.SkipWithError(why.toStdString().c_str());
}

// The member list on the standard screen, at a desktop's size.
class MemberListScreen : public TFStdDev {
public:
    explicit MemberListScreen(TFSDM& dm)
        : TFStdDev(dm, QStringLiteral("FBenchUye"), QStringLiteral("Üyeler")) {
        tDBG().eTableName = QStringLiteral("UYEKART");
        tDBG().eOrder = QStringLiteral("UYEID");
        resize(1280, 800);
    }

    // Reads the list, then shows the screen until its grid has laid out and painted. False, with the
    // benchmark skipped, when the list does not open.
    bool openShown(benchmark::State& state) {
        if (!Filitrele()) {
            skip(state, "the list did not open: " + tDBG().lastError());
            return false;
        }
        show();
        QApplication::processEvents();
        return true;
    }

    // Types a filter into the first-name cell and waits until the grid has painted the rows read for
    // it. The rows shown, or -1 with the benchmark skipped when the filter did not reach the list.
    int filterNames(benchmark::State& state, const QString& text) {
        DBG()->setFilterText(QStringLiteral("ADI"), text);
        QApplication::processEvents();
        if (!tDBG().isOpen()) {
            skip(state, "the filtered list did not open: " + tDBG().lastError());
            return -1;
        }
        if (tDDSetFilter().isEmpty()) {
            skip(state, QStringLiteral("the filter row set no condition on ADI"));
            return -1;
        }
        return gridRows();
    }

    int gridRows() const { return DBG()->view()->model()->rowCount(); }
};

// `rows` over all iterations: the counter shows the rows of one.
void countFilteredRows(benchmark::State& state, int64_t rows) {
    state.counters["rows"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(rows);
}

// Opening the list of a screen that is on the desk: the first page read into the list, the grid's
// model reset and the rows laid out and painted. The screen itself is built once, as a desk keeps it.
void BM_ListScreenOpen(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kClubMembers);
    if (!club)
        return;
    MemberListScreen screen(club->dm());
    if (!screen.openShown(state))
        return;
    for (auto _ : state) {
        screen.tDBG().close();
        if (!screen.openShown(state))
            break;
        if (screen.gridRows() != kPageRows) {
            skip(state, QStringLiteral("the grid showed %1 rows").arg(screen.gridRows()));
            break;
        }
    }
    screen.close();
    state.counters["rows"] = kPageRows;
    state.SetItemsProcessed(state.iterations() * kPageRows);
}

// One change of the filter row on an open screen: the condition translated, the list read again
// without a row limit, the grid reset and painted.
void BM_ListScreenFilter(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kClubMembers);
    if (!club)
        return;
    MemberListScreen screen(club->dm());
    if (!screen.openShown(state))
        return;
    int64_t rows = 0;
    qsizetype turn = 0;
    for (auto _ : state) {
        const int shown = screen.filterNames(state, kNameFilters[turn++ % kNameFilters.size()]);
        if (shown < 0)
            break;
        rows += shown;
    }
    screen.close();
    countFilteredRows(state, rows);
}

// Floor: the statements the screen's list runs after each filter, taken from it once, in the same
// turns on the same connection, each value read once into a QVariant.
void BM_BareFilterQuery(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kClubMembers);
    if (!club)
        return;
    QStringList statements;
    {
        MemberListScreen screen(club->dm());
        if (!screen.openShown(state))
            return;
        for (const QString& name : kNameFilters) {
            if (screen.filterNames(state, name) < 0)
                return;
            statements.append(screen.tDBG().buildSelect());
        }
        screen.close();
    }
    QSqlQuery query(club->dm().DB().database());
    query.setForwardOnly(true);
    int64_t rows = 0;
    qsizetype turn = 0;
    for (auto _ : state) {
        const int read = readEveryValue(query, statements[turn++ % statements.size()]);
        if (read < 0) {
            skip(state, "the filtered query failed: " + query.lastError().text());
            break;
        }
        rows += read;
    }
    countFilteredRows(state, rows);
}

const bool kListScreensRegistered = [] {
    registerForEngines("BM_ListScreenOpen", BM_ListScreenOpen);
    registerForEngines("BM_ListScreenFilter", BM_ListScreenFilter);
    registerForEngines("BM_BareFilterQuery", BM_BareFilterQuery);
    return true;
}();

} // namespace
