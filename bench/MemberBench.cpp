#include "BenchDatabase.h"
#include "EngineBenchmarks.h"
#include "data/SqlDialect.h"
#include "data/TDDSet.h"
#include "data/TMiravaDB.h"
#include "members/MemberPhotos.h"
#include "members/MemberSearch.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVector>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

using mirava::DbEngine;
using mirava::MemberMatch;
using mirava::MemberPhotos;
using mirava::MemberSearch;
using mirava::TDDSet;
using mirava::TMiravaDB;
using mirava::bench::BenchDatabase;
using mirava::bench::clubOrSkip;
using mirava::bench::readEveryValue;
using mirava::bench::registerForEngines;

constexpr int kMemberClubSize = 100000;
// Part of a surname as the desk types it: finds every Demir and Özdemir, a few thousand members.
const QString kSurnamePart = QStringLiteral("demi");
// The cards opened in turn, spread over the club so no two openings read the same rows.
constexpr int kCardStride = 7919;

void skipMemberBench(benchmark::State& state, const QString& why) {
    state.SkipWithError(why.toStdString().c_str());
}

// `rows` over all iterations: the counter shows the rows of one.
void countMemberRows(benchmark::State& state, int64_t rows) {
    state.counters["rows"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}

// The search as the member card's search box runs it, every match read.
void BM_MemberSearch(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kMemberClubSize);
    if (!club)
        return;
    MemberSearch search(club->dm().DB());
    int64_t rows = 0;
    for (auto _ : state) {
        const auto members = search.find(kSurnamePart, 0);
        if (!members || members->isEmpty()) {
            skipMemberBench(state, "the search found nothing: " + search.lastError());
            break;
        }
        rows += members->size();
    }
    countMemberRows(state, rows);
}

// Floor: one SELECT of the same rows with the same folded condition written out, the surname part
// folded by hand, every value read once.
void BM_BareMemberScan(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kMemberClubSize);
    if (!club)
        return;
    TMiravaDB& db = club->dm().DB();
    const mirava::SqlDialect& d = db.dialect();
    const QString like = QStringLiteral(" LIKE '%DEMI%'");
    const QString sql = "SELECT UYEID, ADI, SOYADI, KARTNO, AKTIF FROM UYEKART WHERE " +
                        d.asciiUpper(QStringLiteral("COALESCE(ADI, '') || ' ' || COALESCE(SOYADI, '')")) +
                        like + " OR " + d.asciiUpper(QStringLiteral("TCKIMLIKNO")) + like + " OR " +
                        d.asciiUpper(QStringLiteral("KARTNO")) + like + " ORDER BY ADI, SOYADI, UYEID";
    QSqlQuery query(db.database());
    query.setForwardOnly(true);
    // The floor must answer what the search answers, or the ratio means nothing.
    MemberSearch search(db);
    const auto members = search.find(kSurnamePart, 0);
    QVector<int> expected;
    for (const MemberMatch& member : members.value_or(QVector<MemberMatch>()))
        expected.append(member.id);
    QVector<int> ids;
    if (!query.exec(sql)) {
        skipMemberBench(state, "the scan failed: " + query.lastError().text());
        return;
    }
    while (query.next())
        ids.append(query.value(0).toInt());
    query.finish();
    if (expected.isEmpty() || ids != expected) {
        skipMemberBench(state, QStringLiteral("the scan and the search found different members"));
        return;
    }
    int64_t rows = 0;
    for (auto _ : state) {
        const int read = readEveryValue(query, sql);
        if (read < 0) {
            skipMemberBench(state, "the scan failed: " + query.lastError().text());
            break;
        }
        rows += read;
    }
    countMemberRows(state, rows);
}

// What the member card reads for one member: the list narrowed to the member and the member's visits
// through datasets, the first photo through the photo store, as the photo box reads it.
class MemberCard {
public:
    explicit MemberCard(TMiravaDB& db) : m_member(db), m_visits(db), m_photos(db) {
        // As the member card screen and its visits page declare them.
        m_member.eTableName = QStringLiteral("UYEKART");
        m_member.eOrder = QStringLiteral("UYEID DESC");
        m_visits.eTableName = QStringLiteral("UYEGELIS");
        m_visits.eColumns =
            QStringLiteral("UYEGELISID, UYEID, TARIH, SAAT, TIP, MESAJ, ANAHTARNO, CIKISSAAT");
        m_visits.eOrder = QStringLiteral("TARIH DESC, SAAT DESC");
    }

    // The rows the card shows for the member (the member, its photo and visits), or -1 with the
    // benchmark skipped; the datasets are closed again, as on leaving the card.
    int open(benchmark::State& state, int member) {
        show(member);
        int rows = 0;
        for (TDDSet* dataset : {&m_member, &m_visits}) {
            if (!dataset->open()) {
                skipMemberBench(state, dataset->eTableName + " did not open: " + dataset->lastError());
                return -1;
            }
            rows += dataset->recordCount();
        }
        const QByteArray photo = m_photos.firstPhoto(member);
        if (photo.isEmpty() && !m_photos.lastError().isEmpty()) {
            skipMemberBench(state, "the photo could not be read: " + m_photos.lastError());
            return -1;
        }
        rows += photo.isEmpty() ? 0 : 1;
        m_member.close();
        m_visits.close();
        return rows;
    }

    // The statements that read the same rows, written out.
    QStringList statements(int member) {
        show(member);
        return {m_member.buildSelect(), m_visits.buildSelect(),
                QStringLiteral(
                    "SELECT HFOTO FROM UYEFOTO WHERE UYEID = %1 ORDER BY CASE WHEN FOTONO IS NULL THEN 1 "
                    "ELSE 0 END, FOTONO, FOTOID")
                        .arg(member) +
                    m_member.connection().dialect().limitClause(1)};
    }

private:
    void show(int member) {
        const QString filter = QStringLiteral("UYEID = %1").arg(member);
        m_member.eFilter = filter;
        m_visits.eFilter = filter;
    }

    TDDSet m_member;
    TDDSet m_visits;
    MemberPhotos m_photos;
};

int cardMember(int64_t opening) {
    return static_cast<int>(1 + (opening * kCardStride) % kMemberClubSize);
}

// Opening a member's card as the screen does.
void BM_MemberCardOpen(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kMemberClubSize);
    if (!club)
        return;
    MemberCard card(club->dm().DB());
    int64_t openings = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        const int shown = card.open(state, cardMember(openings++));
        if (shown < 0)
            break;
        rows += shown;
    }
    countMemberRows(state, rows);
}

// Floor: the same rows read by the card's statements, every value read once.
void BM_BareMemberCardQueries(benchmark::State& state, DbEngine engine) {
    BenchDatabase* club = clubOrSkip(state, engine, kMemberClubSize);
    if (!club)
        return;
    TMiravaDB& db = club->dm().DB();
    MemberCard card(db);
    QSqlQuery query(db.database());
    query.setForwardOnly(true);
    int64_t openings = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        bool read = true;
        for (const QString& sql : card.statements(cardMember(openings++))) {
            const int count = readEveryValue(query, sql);
            if (count < 0) {
                skipMemberBench(state, "the card could not be read: " + query.lastError().text());
                read = false;
                break;
            }
            rows += count;
        }
        if (!read)
            break;
    }
    countMemberRows(state, rows);
}

const bool kMemberBenchmarksRegistered = [] {
    registerForEngines("BM_MemberSearch", BM_MemberSearch);
    registerForEngines("BM_BareMemberScan", BM_BareMemberScan);
    registerForEngines("BM_MemberCardOpen", BM_MemberCardOpen);
    registerForEngines("BM_BareMemberCardQueries", BM_BareMemberCardQueries);
    return true;
}();

} // namespace
