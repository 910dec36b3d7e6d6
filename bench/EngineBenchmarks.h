#pragma once

#include "BenchDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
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

// A floor's reading: runs `sql` and reads every value of every row once into a QVariant, as a dataset
// must at least do. The rows read, or -1 when the statement failed (see query.lastError()).
inline int readEveryValue(QSqlQuery& query, const QString& sql) {
    if (!query.exec(sql))
        return -1;
    const int columns = query.record().count();
    int rows = 0;
    while (query.next()) {
        for (int column = 0; column < columns; ++column) {
            QVariant value = query.value(column);
            benchmark::DoNotOptimize(value);
        }
        ++rows;
    }
    query.finish();
    return rows;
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
