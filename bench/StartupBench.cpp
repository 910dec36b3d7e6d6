#include "ClubGenerator.h"
#include "core/TFMain.h"
#include "data/DbObjectInstaller.h"
#include "datamodule/SpaDbObjects.h"
#include "datamodule/TFSDM.h"
#include "users/LoginService.h"
#include "users/UserAccounts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

using mirava::DbObjectInstaller;
using mirava::SpaDbObjects;
using mirava::TFMain;
using mirava::TFSDM;

constexpr int kWarmDeskMembers = 100000;

// The desk's user: the login of a warm start checks a real argon2id password, as the screen does.
const QString kDeskUser = QStringLiteral("DESK");
const QString kDeskPassword = QStringLiteral("masa-2026");

bool addDeskUser(TFSDM& dm, QString& error) {
    mirava::UserAccounts accounts(dm);
    if (!accounts.ensureTable() || !accounts.seedFirstUsers(true) ||
        !accounts.addUser(kDeskUser, QStringLiteral("Ön Büro"), QStringLiteral("GENEL"), &error))
        return false;
    const auto account = accounts.findUser(kDeskUser);
    return account && accounts.setPassword(account->id, kDeskPassword);
}

bool logIn(TFSDM& dm) {
    return mirava::LoginService(dm, true).login({kDeskUser, kDeskPassword, {}}, {}).ok;
}

// An embedded database that has started once (catalogue, objects, fixed rows, home picture) and
// holds a club of 100 000 members: what a desk opens every morning.
class WarmDesk {
public:
    static WarmDesk& get() {
        static WarmDesk desk;
        return desk;
    }
    bool ready() const { return m_ready; }
    const QString& error() const { return m_error; }
    QString folder() const { return m_folder.path(); }

private:
    WarmDesk() {
        QElapsedTimer timer;
        timer.start();
        TFSDM dm(m_folder.path());
        dm.makeCurrent();
        if (!dm.start(&m_error))
            return;
        if (!addDeskUser(dm, m_error))
            return;
        mirava::bench::ClubGenerator club(dm);
        if (!club.generate(kWarmDeskMembers)) {
            m_error = club.error();
            return;
        }
        TFMain window(dm);
        window.setLoginStep([] { return true; });
        m_ready = window.startUp();
        if (!m_ready)
            m_error = QStringLiteral("the first start failed");
        std::fprintf(stderr, "warm desk of %d members prepared in %.1f s\n", kWarmDeskMembers,
                     timer.elapsed() / 1000.0);
    }

    QTemporaryDir m_folder;
    bool m_ready = false;
    QString m_error;
};

// The time of each step of a start, in milliseconds, reported per start as counters of the benchmark.
class StepClock {
public:
    void step(const char* name, const std::function<void()>& work) {
        QElapsedTimer timer;
        timer.start();
        work();
        const double ms = timer.nsecsElapsed() / 1e6;
        m_startMs += ms;
        m_totals[name] += ms;
    }
    // The time of the steps since the last call, in seconds.
    double takeStartSeconds() {
        const double seconds = m_startMs / 1000.0;
        m_startMs = 0;
        return seconds;
    }
    void report(benchmark::State& state) const {
        for (const auto& [name, ms] : m_totals)
            state.counters[name] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
    }

private:
    std::map<std::string, double> m_totals;
    double m_startMs = 0;
};

// A warm start from the data module's creation to the main window shown after the login, with the
// entry list read and painted. Counters split it: data module, its start (folder, connection,
// parameters, database preparation), login, main window.
void BM_WarmStart(benchmark::State& state) {
    WarmDesk& desk = WarmDesk::get();
    if (!desk.ready()) {
        state.SkipWithError(desk.error().toStdString().c_str());
        return;
    }
    StepClock clock;
    for (auto _ : state) {
        std::unique_ptr<TFSDM> dm;
        std::unique_ptr<TFMain> window;
        bool ok = true;
        clock.step("module_ms", [&] {
            dm = std::make_unique<TFSDM>(desk.folder());
            dm->makeCurrent();
        });
        QString error;
        clock.step("start_ms", [&] { ok = dm->start(&error); });
        clock.step("login_ms", [&] { ok = ok && logIn(*dm); });
        clock.step("window_ms", [&] {
            window = std::make_unique<TFMain>(*dm);
            window->setLoginStep([] { return true; });
            ok = ok && window->startUp();
            QApplication::processEvents();
        });
        state.SetIterationTime(clock.takeStartSeconds());
        if (!ok) {
            state.SkipWithError(("the warm start failed: " + error).toStdString().c_str());
            break;
        }
        window.reset();
        dm.reset();
    }
    clock.report(state);
}

// The object installer on a database that has every object already: what each start pays for it.
void BM_ObjectInstallerNothingNew(benchmark::State& state) {
    WarmDesk& desk = WarmDesk::get();
    if (!desk.ready()) {
        state.SkipWithError(desk.error().toStdString().c_str());
        return;
    }
    TFSDM dm(desk.folder());
    dm.makeCurrent();
    QString error;
    if (!dm.start(&error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        DbObjectInstaller installer(dm);
        SpaDbObjects::install(installer);
    }
}

const bool kStartupRegistered = [] {
    benchmark::RegisterBenchmark("BM_WarmStart/SQLite", BM_WarmStart)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3.0);
    benchmark::RegisterBenchmark("BM_ObjectInstallerNothingNew/SQLite", BM_ObjectInstallerNothingNew)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
