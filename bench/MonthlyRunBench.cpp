/*
 * Times this month's payment and accrual runs on a generated club. Each run is compared against a
 * floor that inserts the same number of rows through one prepared statement. Every run happens
 * inside a transaction that is rolled back, so each iteration, and the floor that follows, starts
 * from the same database. The floor first does one real run to learn how many rows it creates,
 * then writes that many rows on each iteration. Each benchmark is registered once per database
 * engine by the static initializer at the end.
 */
#include "BenchDatabase.h"
#include "ClubGenerator.h"
#include "EngineBenchmarks.h"
#include "data/PreparedStatement.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "foundation/MiravaError.h"
#include "members/MonthlyRuns.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <string>

namespace {

using mirava::DbEngine;
using mirava::MiravaError;
using mirava::MonthlyRunResult;
using mirava::MonthlyRuns;
using mirava::PreparedStatement;
using mirava::TMiravaDB;
using mirava::TransactionScope;
using mirava::bench::BenchDatabase;
using mirava::bench::ClubGenerator;
using mirava::bench::clubOrSkip;
using mirava::bench::registerForEngines;

// 20 000 contracts: one for every fifth member.
constexpr int kRunClubSize = 20000 * ClubGenerator::kMembersPerContract;

enum class RunKind { Payments, Accruals };

// One run of this month, undone afterwards so every iteration finds the same database.
MonthlyRunResult runOnce(TMiravaDB& db, BenchDatabase& club, RunKind kind) {
    // The year and month come from today's date, so the run always targets the current month.
    const QDate today = QDate::currentDate();
    // Opened before the run so everything the run writes falls inside it, and the rollback below
    // undoes all of it. If the run throws, the rollback line is never reached and the exception
    // goes on to the caller.
    TransactionScope undone(db);
    MonthlyRuns runs(club.dm());
    const MonthlyRunResult result = kind == RunKind::Payments ? runs.payments(today.year(), today.month())
                                                              : runs.accruals(today.year(), today.month());
    undone.rollback();
    return result;
}

void monthlyRun(benchmark::State& state, DbEngine engine, RunKind kind) {
    BenchDatabase* club = clubOrSkip(state, engine, kRunClubSize);
    if (!club)
        return;
    int rows = 0;
    try {
        for (auto _ : state) {
            const MonthlyRunResult result = runOnce(club->dm().DB(), *club, kind);
            // Assigned, not summed, so the counter shows the rows of one run: created, updated and
            // deleted together.
            rows = result.created + result.updated + result.deleted;
        }
    } catch (const MiravaError& e) {
        state.SkipWithError(e.text().toStdString().c_str());
        return;
    }
    state.counters["rows"] = rows;
}

void BM_MonthlyPaymentRun(benchmark::State& state, DbEngine engine) {
    monthlyRun(state, engine, RunKind::Payments);
}

void BM_MonthlyAccrualRun(benchmark::State& state, DbEngine engine) {
    monthlyRun(state, engine, RunKind::Accruals);
}

// Floor: as many rows as the run writes, inserted through one prepared statement in one transaction.
void rowsFloor(benchmark::State& state, DbEngine engine, RunKind kind) {
    BenchDatabase* club = clubOrSkip(state, engine, kRunClubSize);
    if (!club)
        return;
    TMiravaDB& db = club->dm().DB();
    int rows = 0;
    try {
        // One real run, rolled back, gives the row count to match. Only created rows are counted,
        // so the run's updates and deletions have no counterpart in the floor.
        rows = runOnce(db, *club, kind).created;
    } catch (const MiravaError& e) {
        state.SkipWithError(e.text().toStdString().c_str());
        return;
    }
    const QDate day = QDate::currentDate();
    for (auto _ : state) {
        TransactionScope undone(db);
        // Prepared inside the iteration, so the preparation is timed along with the inserts.
        PreparedStatement insert(
            db, "INSERT INTO UYEISLEM (UYEID, TARIH, ACIKLAMA, EVRAKNO, ISLEM, GELIR, TAHSILAT, "
                "FATURALANAN, GERCEK, KUR, UYELIKID, DOVIZ) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, "
                "?, ?, ?)");
        for (int row = 0; row < rows; ++row) {
            // Ten values fill the ten placeholders, and FATURALANAN and GERCEK are written as
            // literal zeros. For example, row 0 gets UYEID 0, UYELIKID 1 and EVRAKNO "10000".
            if (!insert.exec({row, day, QStringLiteral("30 GÜNLÜK KULLANIM"), QString::number(10000 + row),
                              QStringLiteral("Gelir"), 100.0, 0.0, 1.0, row + 1, QStringLiteral("TL")})) {
                state.SkipWithError(TMiravaDB::errorText(insert.error()).toStdString().c_str());
                return;
            }
        }
        undone.rollback();
    }
    state.counters["rows"] = rows;
}

void BM_PaymentRowsFloor(benchmark::State& state, DbEngine engine) {
    rowsFloor(state, engine, RunKind::Payments);
}

void BM_AccrualRowsFloor(benchmark::State& state, DbEngine engine) {
    rowsFloor(state, engine, RunKind::Accruals);
}

// Runs during static initialization. The bool exists only so that the lambda is called once at
// load.
const bool kMonthlyRunsRegistered = [] {
    registerForEngines("BM_MonthlyPaymentRun", BM_MonthlyPaymentRun);
    registerForEngines("BM_PaymentRowsFloor", BM_PaymentRowsFloor);
    registerForEngines("BM_MonthlyAccrualRun", BM_MonthlyAccrualRun);
    registerForEngines("BM_AccrualRowsFloor", BM_AccrualRowsFloor);
    return true;
}();

} // namespace
