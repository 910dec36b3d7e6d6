/*
 * Measures the account code against generated clubs: a full debtors list read through
 * MemberBalances, and an invoice run through InvoiceRun. Each is paired with a floor that does the
 * same database work in bare SQL. Every benchmark first asks clubOrSkip for a club of its size and
 * returns at once when none comes back. The invoice benchmarks wrap each iteration in a
 * TransactionScope and roll it back, so every iteration starts from the same generated rows. The
 * four benchmarks are handed to registerForEngines while static objects are initialised.
 */
#include "BenchDatabase.h"
#include "ClubGenerator.h"
#include "EngineBenchmarks.h"
#include "account/InvoiceRun.h"
#include "account/MemberBalances.h"
#include "data/PreparedStatement.h"
#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "foundation/MiravaError.h"

#include <QDate>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using mirava::DbEngine;
using mirava::InvoiceRun;
using mirava::MemberBalances;
using mirava::MiravaError;
using mirava::PreparedStatement;
using mirava::QueryResult;
using mirava::TMiravaDB;
using mirava::TransactionScope;
using mirava::bench::BenchDatabase;
using mirava::bench::ClubGenerator;
using mirava::bench::clubOrSkip;
using mirava::bench::readEveryValue;
using mirava::bench::registerForEngines;

// The balance benchmarks share one club of this size, so the generated database is built once for
// both.
constexpr int kBalanceClubSize = 100000;
// 20 000 contracts: one for every fifth member.
constexpr int kInvoiceClubSize = 20000 * ClubGenerator::kMembersPerContract;

// The debtors list: every member's balances, read whole.
void BM_MemberBalancesAll(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kBalanceClubSize);
    if (!club)
        return;
    MemberBalances balances(club->dm().DB());
    qsizetype members = 0;
    for (auto _ : state) {
        // The read is taken as of today on every iteration. A falsy result marks failure, and the
        // benchmark stops with the text from lastError.
        const auto debtors = balances.debtors(QDate::currentDate());
        if (!debtors) {
            state.SkipWithError(balances.lastError().toStdString().c_str());
            return;
        }
        // Only the last iteration's count is kept, and it is reported once as the "members"
        // counter.
        members = debtors->size();
    }
    state.counters["members"] = static_cast<double>(members);
}

// Floor: the bare grouped sums of the same rows (the account and the spa account), read value by
// value.
void BM_BareBalanceSums(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kBalanceClubSize);
    if (!club)
        return;
    QSqlQuery query(club->dm().DB().database());
    int rows = 0;
    for (auto _ : state) {
        // readEveryValue gives a row count, or a negative number on failure. A failure in either
        // sum ends the benchmark with the query's error text.
        const int account = readEveryValue(
            query, QStringLiteral("SELECT UYEID, SUM(GELIR), SUM(TAHSILAT) FROM UYEISLEM GROUP BY UYEID"));
        const int spa = readEveryValue(
            query, QStringLiteral("SELECT UYEID, SUM(BORC), SUM(ALACAK) FROM KRUYEISLEM GROUP BY UYEID"));
        if (account < 0 || spa < 0) {
            state.SkipWithError(TMiravaDB::errorText(query.lastError()).toStdString().c_str());
            return;
        }
        // The counter adds the grouped rows of both tables, so a member with rows in UYEISLEM and
        // in KRUYEISLEM is counted twice.
        rows = account + spa;
    }
    state.counters["members"] = rows;
}

// The club's instalments are paid; the run invoices them once their months are accrued as well. The
// accruals are written inside the iteration's transaction, outside the measured time.
bool accrueThePaidMonths(TMiravaDB& db, benchmark::State& state) {
    // For each real 'Ödeme' row a 'Gelir' row is written on the same day, contract and currency,
    // with GELIR set to the amount paid and TAHSILAT set to 0. The caller returns at once on
    // false, because the skip has already been recorded here.
    if (db.run(QStringLiteral(
            "INSERT INTO UYEISLEM (UYEID, TARIH, ISLEM, GELIR, TAHSILAT, GERCEK, KUR, UYELIKID, "
            "DOVIZ) SELECT UYEID, TARIH, 'Gelir', TAHSILAT, 0, 1, KUR, UYELIKID, DOVIZ "
            "FROM UYEISLEM WHERE ISLEM = 'Ödeme' AND GERCEK = 1")))
        return true;
    state.SkipWithError(db.lastError().toStdString().c_str());
    return false;
}

// Only InvoiceRun::run is timed. The accrual insert before it and the rollback after it fall
// inside paused timing.
void BM_InvoiceRun(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kInvoiceClubSize);
    if (!club)
        return;
    TMiravaDB& db = club->dm().DB();
    int invoices = 0;
    try {
        for (auto _ : state) {
            state.PauseTiming();
            // Each iteration rolls its scope back, which removes both the accruals and the
            // invoices. The next iteration therefore sees the same uninvoiced months, and invoices
            // keeps a comparable count.
            TransactionScope undone(db);
            if (!accrueThePaidMonths(db, state))
                return;
            state.ResumeTiming();
            // The run's return value becomes the "rows" counter, taken from the last iteration.
            invoices =
                InvoiceRun(club->dm()).run(QDate::currentDate(), QStringLiteral("Aylık Üyelik Bedeli"));
            state.PauseTiming();
            undone.rollback();
            state.ResumeTiming();
        }
    } catch (const MiravaError& e) {
        state.SkipWithError(e.text().toStdString().c_str());
        return;
    }
    state.counters["rows"] = invoices;
}

// Floor: the run's invoice rows inserted through one prepared statement.
void BM_InvoiceRowsFloor(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kInvoiceClubSize);
    if (!club)
        return;
    TMiravaDB& db = club->dm().DB();
    QueryResult pairs;
    // The (contract, member) pairs of real rows are read once, before the loop. Only the inserts
    // below are measured.
    if (!db.run(QStringLiteral("SELECT DISTINCT UYELIKID, UYEID FROM UYEISLEM WHERE GERCEK = 1"), {},
                &pairs)) {
        state.SkipWithError(db.lastError().toStdString().c_str());
        return;
    }
    const QDateTime day = QDate::currentDate().startOfDay();
    for (auto _ : state) {
        TransactionScope undone(db);
        // The statement is prepared inside the timed loop, once per iteration. Each pair gets one
        // 'Fatura' row with amount 100, rate 1, and the member id as text for EVRAKNO.
        PreparedStatement insert(
            db, "INSERT INTO UYEISLEM (GERCEK, UYEID, TARIH, EVRAKNO, ACIKLAMA, ISLEM, GELIR, "
                "TAHSILAT, FATURALANAN, KUR, UYELIKID) VALUES (1, ?, ?, ?, ?, 'Fatura', 0, 0, "
                "?, ?, ?)");
        for (int row = 0; row < pairs.rowCount(); ++row) {
            const QVariant member = pairs.value(row, 1);
            if (!insert.exec({member, day, member.toString(), QStringLiteral("Aylık Üyelik Bedeli"), 100.0,
                              1.0, pairs.value(row, 0)})) {
                state.SkipWithError(TMiravaDB::errorText(insert.error()).toStdString().c_str());
                return;
            }
        }
        undone.rollback();
    }
    state.counters["rows"] = pairs.rowCount();
}

// Initialising this constant runs the lambda during static initialisation. The four registrations
// therefore happen before the benchmark library starts running benchmarks.
const bool kAccountRegistered = [] {
    registerForEngines("BM_MemberBalancesAll", BM_MemberBalancesAll);
    registerForEngines("BM_BareBalanceSums", BM_BareBalanceSums);
    registerForEngines("BM_InvoiceRun", BM_InvoiceRun);
    registerForEngines("BM_InvoiceRowsFloor", BM_InvoiceRowsFloor);
    return true;
}();

} // namespace
