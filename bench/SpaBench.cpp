/*
 * Times the spa's agenda queries on a generated club with 200 000 bookings, once per database
 * engine, each against a plain SQL floor. spaOrSkip adds the spa to the shared club only on the
 * first call for each engine, then runs ANALYZE, so every later benchmark on that engine reuses
 * it. The timed loops step through fixed probes: either one hour on one staff member, room and
 * service, or one week around today. Successive iterations therefore hit different rows, and each
 * library call and its floor see the same sequence. Each loop adds up the rows or busy answers it
 * gets, and the counter divides that total by the iteration count.
 */
#include "ClubGenerator.h"
#include "EngineBenchmarks.h"
#include "data/TMiravaDB.h"
#include "foundation/MiravaError.h"
#include "spa/AgendaEntries.h"
#include "spa/AgendaRanges.h"
#include "spa/FreeResourcePicker.h"
#include "spa/SpaSettings.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>

namespace {

using mirava::AgendaEntries;
using mirava::AgendaRanges;
using mirava::AgendaResource;
using mirava::DbEngine;
using mirava::FreeResourcePicker;
using mirava::SpaSettings;
using mirava::TMiravaDB;
using mirava::bench::BenchDatabase;
using mirava::bench::ClubGenerator;
using mirava::bench::readEveryValue;
using mirava::bench::registerForEngines;

constexpr int kSpaMembers = 2000;
constexpr int kSpaStaff = 60;
constexpr int kSpaRooms = 40;
constexpr int kSpaEquipment = 20;
constexpr int kSpaBookings = 200000;
constexpr int kSpaServices = 30;
constexpr int kSpaProbes = 97;

// The club with its spa, generated once per engine and run.
BenchDatabase* spaOrSkip(benchmark::State& state, DbEngine engine) {
    // Engines whose spa has already been generated in this process. It is static, so it outlives
    // each benchmark, and the engine is cast to int to key the set.
    static QSet<int> generated;
    BenchDatabase* club = mirava::bench::clubOrSkip(state, engine, kSpaMembers);
    if (!club)
        return nullptr;
    if (!generated.contains(static_cast<int>(engine))) {
        QElapsedTimer timer;
        timer.start();
        ClubGenerator generator(club->dm());
        // On failure the engine is not marked, so the next benchmark on that engine tries to
        // generate the spa again.
        if (!generator.generateSpa(kSpaMembers, kSpaStaff, kSpaRooms, kSpaEquipment, kSpaBookings)) {
            state.SkipWithError(
                ("the spa could not be generated: " + generator.error()).toStdString().c_str());
            return nullptr;
        }
        // Refreshes the database's statistics after the bulk insert, so queries are planned on the
        // real table sizes.
        club->dm().DB().run(QStringLiteral("ANALYZE"));
        generated.insert(static_cast<int>(engine));
        // Printed once per engine, with the generation time in seconds.
        std::fprintf(stderr, "%s: a spa of %d bookings generated in %.1f s\n",
                     qPrintable(BenchDatabase::engineName(engine)), kSpaBookings, timer.elapsed() / 1000.0);
    }
    return club;
}

struct SpaProbe {
    int staff;
    int room;
    int service;
    QDateTime start;
    QDateTime finish;
};

// Hours spread over the two years of bookings, on every staff member, room and service in turn.
SpaProbe spaProbe(int64_t i) {
    // There are 97 probes before the sequence repeats.
    const int n = static_cast<int>(i % kSpaProbes);
    // Days step a week at a time from 340 days back: n = 0 is 340 days ago and n = 96 is 332 days
    // ahead. For n = 13 the probe is 249 days back at 12:15, on staff 14, room 14 and service 14,
    // and lasts one hour.
    const QDateTime start(QDate::currentDate().addDays(n * 7 - 340), QTime(9 + n % 10, 15 * (n % 4)));
    return {n % kSpaStaff + 1, n % kSpaRooms + 1, n % kSpaServices + 1, start, start.addSecs(3600)};
}

void countSpaRows(benchmark::State& state, int64_t rows) {
    // kAvgIterations divides the total by the iteration count, so the counter shows rows per
    // iteration.
    state.counters["rows"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}

void BM_SpaRangeFree(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = spaOrSkip(state, engine);
    if (!club)
        return;
    AgendaRanges ranges(club->dm().DB());
    int64_t i = 0;
    int64_t busy = 0;
    for (auto _ : state) {
        const SpaProbe probe = spaProbe(i++);
        // An empty result means an error. Otherwise the value says whether the staff member is
        // free for the hour.
        const auto free =
            ranges.IsRangeFree(0, {AgendaResource::Staff, probe.staff}, probe.start, probe.finish);
        if (!free) {
            state.SkipWithError(ranges.lastError().toStdString().c_str());
            return;
        }
        // Counts busy probes, not free ones.
        busy += *free ? 0 : 1;
    }
    countSpaRows(state, busy);
}

// Floor: the overlap of one staff member as one plain statement on the agenda's indexes.
void BM_BareOverlapQuery(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = spaOrSkip(state, engine);
    if (!club)
        return;
    TMiravaDB& db = club->dm().DB();
    const mirava::SqlDialect& d = db.dialect();
    QSqlQuery query(db.database());
    query.setForwardOnly(true);
    int64_t i = 0;
    int64_t busy = 0;
    for (auto _ : state) {
        const SpaProbe probe = spaProbe(i++);
        const QString id = QString::number(probe.staff);
        // A booking overlaps if it starts before the probe's finish and ends after its start, so
        // one ending exactly at the probe's start does not count. A null DURUM counts as 0, so
        // only rows with a status of 9 or more drop out.
        const QString overlap = " AND ID <> 0 AND COALESCE(DURUM, 0) < 9 AND " + d.quoteIdentifier("START") +
                                " < " + d.dateTimeLiteral(probe.finish) + " AND FINISH > " +
                                d.dateTimeLiteral(probe.start) + d.limitClause(1);
        // Limited to one row, so each statement reads 0 or 1 rows.
        int read = readEveryValue(query, "SELECT ID FROM AJANDA WHERE GOREVLIID = " + id + overlap);
        if (read == 0)
            read = readEveryValue(query, "SELECT ID FROM AJANDA WHERE GOREVLIID2 = " + id + overlap);
        if (read < 0) {
            state.SkipWithError(query.lastError().text().toStdString().c_str());
            return;
        }
        busy += read;
    }
    countSpaRows(state, busy);
}

template <bool Rooms> void BM_SpaFreePicker(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = spaOrSkip(state, engine);
    if (!club)
        return;
    SpaSettings settings;
    // Turned off because the floor statements have no working-hours condition.
    settings.workingHoursFilter = false;
    FreeResourcePicker picker(club->dm().DB(), settings);
    int64_t i = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        const SpaProbe probe = spaProbe(i++);
        FreeResourcePicker::Row row;
        row.serviceId = probe.service;
        row.start = probe.start;
        row.finish = probe.finish;
        // Rooms is a template parameter. An empty result means an error.
        const auto choices = Rooms ? picker.rooms(row) : picker.staff(row);
        if (!choices) {
            state.SkipWithError(picker.lastError().toStdString().c_str());
            return;
        }
        rows += choices->size();
    }
    countSpaRows(state, rows);
}

// Floor: the resources linked to the service that no live booking takes during the hour, as one plain
// statement on the agenda's indexes.
template <bool Rooms> void BM_BareFreeQuery(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = spaOrSkip(state, engine);
    if (!club)
        return;
    TMiravaDB& db = club->dm().DB();
    const mirava::SqlDialect& d = db.dialect();
    QSqlQuery query(db.database());
    query.setForwardOnly(true);
    int64_t i = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        const SpaProbe probe = spaProbe(i++);
        const QString service = QString::number(probe.service);
        const QString overlap = "A.ID <> 0 AND COALESCE(A.DURUM, 0) < 9 AND A." + d.quoteIdentifier("START") +
                                " < " + d.dateTimeLiteral(probe.finish) + " AND A.FINISH > " +
                                d.dateTimeLiteral(probe.start);
        // Candidates are the resources linked to the service. For staff, a booking under either
        // GOREVLIID or GOREVLIID2 rules a person out; for rooms, only MEKANID counts. Both lists
        // are ordered by name.
        const QString sql =
            Rooms
                ? "SELECT R.MEKANID, R.MEKANADI FROM KRMEKAN R WHERE R.MEKANID IN (SELECT MEKANID FROM "
                  "KRMEKANHIZMET "
                  "WHERE HIZMETID = " +
                      service + ") AND NOT EXISTS (SELECT 1 FROM AJANDA A WHERE " + overlap +
                      " AND A.MEKANID = R.MEKANID) ORDER BY R.MEKANADI"
                : "SELECT R.GOREVLIID, R.GOREVLIADI FROM KRGOREVLI R WHERE R.GOREVLIID IN (SELECT GOREVLIID "
                  "FROM "
                  "KRHIZMETGOREVLI WHERE HIZMETID = " +
                      service + ") AND NOT EXISTS (SELECT 1 FROM AJANDA A WHERE " + overlap +
                      " AND A.GOREVLIID = R.GOREVLIID) AND NOT EXISTS (SELECT 1 FROM AJANDA A WHERE " +
                      overlap + " AND A.GOREVLIID2 = R.GOREVLIID) ORDER BY R.GOREVLIADI";
        const int read = readEveryValue(query, sql);
        if (read < 0) {
            state.SkipWithError(query.lastError().text().toStdString().c_str());
            return;
        }
        rows += read;
    }
    countSpaRows(state, rows);
}

// The weeks around today, Monday to Sunday, in turn: each holds about 1 900 of the bookings.
QDate spaWeek(int64_t i) {
    const QDate today = QDate::currentDate();
    // dayOfWeek is 1 for Monday, so 1 - dayOfWeek steps back to this week's Monday. Then i % 21 -
    // 10 moves from 10 weeks back to 10 weeks ahead: i = 0 gives the Monday ten weeks before this
    // one, and i = 10 gives this week's Monday.
    return today.addDays(1 - today.dayOfWeek() + 7 * (static_cast<int>(i % 21) - 10));
}

void BM_AgendaWeekLoad(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = spaOrSkip(state, engine);
    if (!club)
        return;
    AgendaEntries entries(club->dm().DB(), 3);
    int64_t i = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        const QDate monday = spaWeek(i++);
        try {
            // The range ends on Sunday, six days after Monday, while the floor bounds the same
            // week by the next Monday's start.
            rows += entries.load(monday, monday.addDays(6), false).size();
        } catch (const mirava::MiravaError& error) {
            // An error in any week stops the benchmark with the error's text.
            state.SkipWithError(error.text().toStdString().c_str());
            return;
        }
    }
    countSpaRows(state, rows);
}

// Floor: the week's live rows with their visit numbers (the count of the member's rows up to each,
// which the load must return and which only the database can count), as one plain statement on the
// start index and the member-and-id index, without rates, names or the rows' conversion.
void BM_BareAgendaWeekQuery(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = spaOrSkip(state, engine);
    if (!club)
        return;
    TMiravaDB& db = club->dm().DB();
    const mirava::SqlDialect& d = db.dialect();
    QSqlQuery query(db.database());
    query.setForwardOnly(true);
    int64_t i = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        const QDate monday = spaWeek(i++);
        const QString start = "A." + d.quoteIdentifier("START");
        // The window is half-open, from Monday's midnight up to but not including the next
        // Monday's midnight. The subquery counts all of the member's rows with an id up to the
        // row's own, whatever their status. For a member with rows 5, 9 and 14, row 14 gets 3.
        const int read = readEveryValue(
            query,
            "SELECT A.ID, " + start +
                ", A.FINISH, A.OPTIONS, A.DURUM, A.GOREVLIID, A.GOREVLIID2, A.MEKANID, A.ALETID, A.HIZMETID, "
                "A.UYEID, A.RESOURCESID, A.CAPTION, A.DOVIZKODU, A.DOVIZTUTAR, (SELECT COUNT(*) FROM AJANDA "
                "B "
                "WHERE B.UYEID = A.UYEID AND B.ID <= A.ID) FROM AJANDA A WHERE COALESCE(A.DURUM, 0) < 9 "
                "AND " +
                start + " >= " + d.dateTimeLiteral(monday.startOfDay()) + " AND " + start + " < " +
                d.dateTimeLiteral(monday.addDays(7).startOfDay()));
        if (read < 0) {
            state.SkipWithError(query.lastError().text().toStdString().c_str());
            return;
        }
        rows += read;
    }
    countSpaRows(state, rows);
}

// Runs during static initialization. The picker and its floor are each registered twice through
// the Rooms flag, once for staff and once for rooms.
const bool kSpaBenchmarksRegistered = [] {
    registerForEngines("BM_SpaRangeFree", BM_SpaRangeFree);
    registerForEngines("BM_BareOverlapQuery", BM_BareOverlapQuery);
    registerForEngines("BM_SpaFreeStaffPicker", BM_SpaFreePicker<false>);
    registerForEngines("BM_BareFreeStaffQuery", BM_BareFreeQuery<false>);
    registerForEngines("BM_SpaFreeRoomPicker", BM_SpaFreePicker<true>);
    registerForEngines("BM_BareFreeRoomQuery", BM_BareFreeQuery<true>);
    registerForEngines("BM_AgendaWeekLoad", BM_AgendaWeekLoad);
    registerForEngines("BM_BareAgendaWeekQuery", BM_BareAgendaWeekQuery);
    return true;
}();

} // namespace
