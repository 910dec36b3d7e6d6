#include "datamodule/TFSDM.h"
#include "foundation/AmountText.h"
#include "foundation/AsciiUpperKey.h"
#include "foundation/ProgramInfo.h"

#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <array>
#include <benchmark/benchmark.h>

namespace {

// From a few kuruş to hundreds of millions, so every order of magnitude's wording is exercised.
constexpr std::array kAmounts{0.0,     0.05,    7.0,       19.99,     101.0,
                              1234.56, 20000.0, 999999.99, 1000001.0, 987654321.09};

void BM_AmountInWords(benchmark::State& state) {
    for (auto _ : state) {
        for (const double amount : kAmounts)
            benchmark::DoNotOptimize(mirava::AmountInWords(amount));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kAmounts.size()));
}
BENCHMARK(BM_AmountInWords);

// Floor: the same amounts merely written as digits.
void BM_AmountAsDigits(benchmark::State& state) {
    for (auto _ : state) {
        for (const double amount : kAmounts)
            benchmark::DoNotOptimize(QString::number(amount, 'f', 2));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kAmounts.size()));
}
BENCHMARK(BM_AmountAsDigits);

// A member name with every Turkish letter the key has to fold, and the padding a search box keeps.
const QString kTurkishName = QStringLiteral(" Şule Çağlayan Öztürk-İğdeli & Işık Ünver ");

void BM_AsciiUpperKey(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(mirava::AsciiUpperKey(kTurkishName));
}
BENCHMARK(BM_AsciiUpperKey);

// Floor: plain upper-casing of the same text, without folding.
void BM_QStringToUpper(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(kTurkishName.toUpper());
}
BENCHMARK(BM_QStringToUpper);

const QString kSection = QStringLiteral("Sistem");
const QString kKey = QStringLiteral("Log Tutma Aktif");

// A data module started on a throw-away folder; without Database.Ini it opens the embedded database.
struct StartedModule {
    QTemporaryDir folder;
    mirava::TFSDM dm{folder.path()};
    QString error;
    bool started = folder.isValid() && dm.start(&error);
};

void readParam(benchmark::State& state, bool cached) {
    StartedModule module;
    if (!module.started) {
        state.SkipWithError(("data module did not start: " + module.error).toStdString().c_str());
        return;
    }
    module.dm.paramCache().setEnabled(cached);
    mirava::ParamStore& params = module.dm.params();
    for (auto _ : state)
        benchmark::DoNotOptimize(params.ReadParam(kSection, kKey, QStringLiteral("1")));
}

void BM_ReadParamCached(benchmark::State& state) {
    readParam(state, true);
}
BENCHMARK(BM_ReadParamCached);

void BM_ReadParamUncached(benchmark::State& state) {
    readParam(state, false);
}
BENCHMARK(BM_ReadParamUncached);

// Floor for the uncached read: the same row fetched through one query prepared once.
void BM_ReadParamPreparedQuery(benchmark::State& state) {
    StartedModule module;
    if (!module.started) {
        state.SkipWithError(("data module did not start: " + module.error).toStdString().c_str());
        return;
    }
    mirava::TMiravaDB& db = module.dm.DB();
    QSqlQuery query(db.database());
    query.setForwardOnly(true);
    if (!query.prepare(
            "SELECT SECTIONSTR, KEYNAME, VALUESTR FROM CONFIG WHERE PROGNAME = ? AND SECTIONSTR = ? "
            "AND KEYNAME = ?" +
            db.dialect().limitClause(1))) {
        state.SkipWithError("the parameter query did not prepare");
        return;
    }
    const QString program = mirava::ProgramInfo::programName();
    for (auto _ : state) {
        query.bindValue(0, program);
        query.bindValue(1, kSection);
        query.bindValue(2, kKey);
        if (!query.exec() || !query.next()) {
            state.SkipWithError("the parameter row was not found");
            break;
        }
        benchmark::DoNotOptimize(query.value(2).toString());
        query.finish();
    }
}
BENCHMARK(BM_ReadParamPreparedQuery);

} // namespace
