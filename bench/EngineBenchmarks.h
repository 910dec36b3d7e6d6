#pragma once

#include "BenchDatabase.h"

#include <benchmark/benchmark.h>

namespace mirava::bench {

// The prepared club of an engine, or nothing with the benchmark skipped and the reason given.
inline BenchDatabase* clubOrSkip(benchmark::State& state, DbEngine engine, int members) {
    BenchDatabase& club = BenchDatabase::get(engine, members);
    if (club.ready())
        return &club;
    state.SkipWithError(club.error().toStdString().c_str());
    return nullptr;
}

// Registers one benchmark per engine. The engine is part of each name ("BM_TDDSetPage/SQLite"), which
// scripts/bench relies on to pair a benchmark with its floor on the same engine.
inline void registerForEngines(const std::string& name, void (*run)(benchmark::State&, DbEngine)) {
    for (const DbEngine engine : {DbEngine::SQLite, DbEngine::PostgreSQL})
        benchmark::RegisterBenchmark((name + "/" + BenchDatabase::engineName(engine).toStdString()).c_str(),
                                     run, engine)
            ->Unit(benchmark::kMillisecond);
}

} // namespace mirava::bench
