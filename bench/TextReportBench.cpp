#include "BenchDatabase.h"
#include "EngineBenchmarks.h"
#include "textreports/TextLayoutRun.h"
#include "textreports/TextReportSetup.h"

#include <QFile>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>

namespace {

using mirava::DbEngine;
using mirava::bench::BenchDatabase;
using mirava::bench::clubOrSkip;
using mirava::bench::registerForEngines;

// The club of the other benchmarks: every member is a line of the report.
constexpr int kReportClubMembers = 100000;

const QString kStatement = QStringLiteral("SELECT UTIPID, CINSIYETI, ADI, SOYADI, KARTNO, DTARIHI, UYEID "
                                          "FROM UYEKART ORDER BY UTIPID, CINSIYETI, UYEID");

// A member list as a query report writes it: a heading, its own statement, column titles and a band
// grouped by membership type and sub-grouped by gender, numbered and with a totalled column.
QStringList MemberListLayout() {
    return {
        " [MIRAVA                                  ]                  Tarih : [BUGUN     ]",
        " ÜYE LİSTESİ",
        ">>>>>>>>>>>>>>>",
        kStatement,
        "   Sıra Tip      Cinsiyet   Adı                  Soyadı               Kart No    Doğum T.       Üye "
        "No",
        " ------ -------- ---------- -------------------- -------------------- ---------- ---------- "
        "----------",
        "{[>#  ][^UTIPID][_CINSIYETI][ADI                 ][SOYADI              ][KARTNO    ][DTARIHI   "
        "][+UYEID   ]}",
    };
}

bool WriteLines(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    for (const QString& line : lines)
        out << line << '\n';
    out.flush();
    return out.status() == QTextStream::Ok;
}

void CountLines(benchmark::State& state, qsizetype lines) {
    state.counters["lines"] = double(lines);
    state.SetItemsProcessed(state.iterations() * kReportClubMembers);
}

// The report as the program makes it: the layout's statement read through the shared report query,
// every line built by the layout engine with its groups and totals, and the text written to a file.
void BM_TextReportToFile(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kReportClubMembers);
    if (!club)
        return;
    mirava::TextReportContext context =
        mirava::TextReportSetup::fromDataModule(club->dm(), QStringLiteral("UYELISTE.RPR"));
    const QStringList layout = MemberListLayout();
    QTemporaryDir dir;
    qsizetype lines = 0;
    for (auto _ : state) {
        const mirava::TextReportOutput output = mirava::TextLayoutRun(context).run(layout, nullptr, nullptr);
        if (!output.completed || !WriteLines(dir.filePath(QStringLiteral("rapor.txt")), output.lines)) {
            state.SkipWithError("the report was not written");
            break;
        }
        lines = output.lines.size();
    }
    CountLines(state, lines);
}

// Floor: the same statement on the same connection, each row written as one line of the same
// columns, numbers and dates formatted the Turkish way, through the same kind of stream.
void BM_TextReportFloor(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kReportClubMembers);
    if (!club)
        return;
    QSqlQuery query(club->dm().DB().database());
    query.setForwardOnly(true);
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QTemporaryDir dir;
    qsizetype lines = 0;
    for (auto _ : state) {
        if (!query.exec(kStatement)) {
            state.SkipWithError(("the statement failed: " + query.lastError().text()).toStdString().c_str());
            break;
        }
        QFile file(dir.filePath(QStringLiteral("taban.txt")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("the file could not be written");
            break;
        }
        QTextStream out(&file);
        lines = 0;
        int row = 0;
        while (query.next()) {
            out << turkish.toString(++row).rightJustified(7) << ' '
                << query.value(0).toString().leftJustified(3) << ' '
                << query.value(1).toString().leftJustified(4) << ' '
                << query.value(2).toString().leftJustified(20, u' ', true) << ' '
                << query.value(3).toString().leftJustified(20, u' ', true) << ' '
                << query.value(4).toString().leftJustified(10, u' ', true) << ' '
                << turkish.toString(query.value(5).toDate(), QStringLiteral("dd.MM.yyyy")) << ' '
                << turkish.toString(query.value(6).toLongLong()).rightJustified(10) << '\n';
            ++lines;
        }
        query.finish();
        out.flush();
    }
    CountLines(state, lines);
}

const bool kTextReportBenchmarks = [] {
    registerForEngines("BM_TextReportToFile", BM_TextReportToFile);
    registerForEngines("BM_TextReportFloor", BM_TextReportFloor);
    return true;
}();

} // namespace
