/*
 * Tests Counters as parameterised database tests; it hands out numbers kept in SAYACLAR, one row
 * per TABLENAME holding the next number in SIRANO. Each draw returns the stored number and writes
 * it plus one. With no counter row, SPREADID2 starts after the table's largest key, while
 * SP_SAYAC_BUL and NextCounter start at 1; names match without regard to case. Other tests cover
 * folding case variants and raising lagging counters, threaded draws through separate workstations
 * that must never share a number, and failure paths with SAYACLAR dropped.
 */
#include "data/Counters.h"
#include "data/TableDef.h"
#include "datamodule/DatabaseMaintenance.h"
#include "foundation/IniFile.h"
#include "foundation/MiravaError.h"
#include "foundation/SqlQuote.h"
#include "support/DbTest.h"

#include <QDate>
#include <QSet>
#include <QThread>
#include <vector>

using namespace mirava;
using namespace mirava::test;

namespace {

const TableDef kUye{"UYE", {Int("UYEID"), Txt("ADI", 50)}};

// This is the start of the text for an unreadable counter; tests match it as a prefix because the
// database error follows.
const QString kNoNumberText =
    QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(");

class CountersTest : public DbTest {
protected:
    // Stops when the base class skipped this engine or already failed. UYE gets keys 3, 41 and 17
    // out of order, so a key counter must come from the largest, 41, not the last row; BOSTABLO
    // stays empty.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TMiravaDB& db = dm().DB();
        ASSERT_TRUE(db.run("CREATE TABLE SAYACLAR (TABLENAME VARCHAR(50) PRIMARY KEY, SIRANO INTEGER)"));
        ASSERT_TRUE(db.run("CREATE TABLE UYE (UYEID INTEGER PRIMARY KEY, ADI VARCHAR(50))"));
        ASSERT_TRUE(db.run("INSERT INTO UYE VALUES (3, 'AHMET'), (41, 'ŞULE'), (17, 'AYŞE')"));
        ASSERT_TRUE(db.run("CREATE TABLE BOSTABLO (ID INTEGER)"));
        dm().onStatusText = [this](const QString& text, int) { statusTexts.append(text); };
    }

    // Delete then insert works whether or not the row exists; a typed null value stores a row
    // without a number.
    void setCounter(const QString& name, const QVariant& value) {
        ASSERT_TRUE(dm().DB().run("DELETE FROM SAYACLAR WHERE TABLENAME = ?", {name}));
        ASSERT_TRUE(dm().DB().run("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES (?, ?)", {name, value}));
    }
    // The stored value read through an independent connection; -1 when the row is missing.
    int stored(const QString& name) {
        return count("SELECT COALESCE(MAX(SIRANO), -1) FROM SAYACLAR WHERE TABLENAME = " + SqlQuote(name));
    }
    // Writes the setting that decides whether an unreadable counter raises an error (1) or is only
    // logged (0).
    void setErrorMessages(const char* show) {
        ASSERT_TRUE(WriteParam("Error Handling", "Error Mesajlarini Goster", QString::fromLatin1(show)));
    }

    QStringList statusTexts;
};

TEST_P(CountersTest, TableKeyContinuesFromTheCounterOrElseFromTheTable) {
    // No counter gives 41 + 1 = 42. A stored counter is used as is, even below the keys, and a row
    // without a value counts as missing. No key field, a missing table or an empty table start at
    // 1.
    const struct {
        const char* why;
        const char* table;
        const char* keyField;
        QVariant counter; // invalid: no counter row
        int first;
    } cases[] = {
        {"no counter: after the largest key", "UYE", "UYEID", QVariant(), 42},
        {"the counter wins over the table", "UYE", "UYEID", 100, 100},
        {"a counter below the keys is still trusted", "UYE", "UYEID", 5, 5},
        {"a counter without a value: after the largest key", "UYE", "UYEID",
         QVariant(QMetaType::fromType<int>()), 42},
        {"no key field", "UYE", "", QVariant(), 1},
        {"no such table", "YOKTABLO", "ID", QVariant(), 1},
        {"empty table", "BOSTABLO", "ID", QVariant(), 1},
    };
    Counters counters(dm().DB());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QString table = QString::fromLatin1(c.table);
        // One Counters serves every row, so the results also show it reads SAYACLAR on each call
        // instead of keeping an earlier row's number.
        ASSERT_TRUE(dm().DB().run("DELETE FROM SAYACLAR"));
        if (c.counter.isValid())
            setCounter(table, c.counter);
        EXPECT_EQ(counters.SPREADID2(table, QString::fromLatin1(c.keyField)), c.first);
        EXPECT_EQ(stored(table), c.first + 1);
        EXPECT_EQ(counters.SPREADID2(table, QString::fromLatin1(c.keyField)), c.first + 1);
        EXPECT_EQ(stored(table), c.first + 2);
    }
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_P(CountersTest, TableOfAReservedNameIsReadQuoted) {
    // The table name is quoted here, and SPREADID2 must also quote it to read the largest key, 9,
    // giving 10.
    ASSERT_TRUE(
        dm().DB().run("CREATE TABLE " + dm().DB().dialect().quoteIdentifier("LOG") + " (LOGID INTEGER)"));
    ASSERT_TRUE(dm().DB().run("INSERT INTO " + dm().DB().dialect().quoteIdentifier("LOG") + " VALUES (9)"));
    EXPECT_EQ(Counters(dm().DB()).SPREADID2("LOG", "LOGID"), 10);
}

TEST_P(CountersTest, NamedCounterStartsAtOneAndCountsUp) {
    using Draw = std::optional<int> (*)(Counters&, const QString&);
    const struct {
        const char* routine;
        Draw draw;
    } routines[] = {{"SP_SAYAC_BUL", [](Counters& c, const QString& name) { return c.SP_SAYAC_BUL(name); }},
                    {"NextCounter", [](Counters& c, const QString& name) {
                         return std::optional<int>(c.NextCounter(name));
                     }}};
    // A missing row and a row without a value both start at 1; a stored 7 is handed out as 7.
    const struct {
        const char* why;
        QVariant counter; // invalid: no counter row
        int first;
    } cases[] = {
        {"missing row", QVariant(), 1},
        {"row without a value", QVariant(QMetaType::fromType<int>()), 1},
        {"stored value", 7, 7},
    };
    Counters counters(dm().DB());
    for (const auto& r : routines) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(r.routine) + ": " + c.why);
            ASSERT_TRUE(dm().DB().run("DELETE FROM SAYACLAR"));
            if (c.counter.isValid())
                setCounter("UYEISLEMNO", c.counter);
            EXPECT_EQ(r.draw(counters, "UYEISLEMNO"), c.first);
            EXPECT_EQ(stored("UYEISLEMNO"), c.first + 1);
            EXPECT_EQ(r.draw(counters, "UYEISLEMNO"), c.first + 1);
            EXPECT_EQ(stored("UYEISLEMNO"), c.first + 2);
        }
    }
}

TEST_P(CountersTest, NamesCompareWithoutRegardToCaseAndCountersStayApart) {
    setCounter("AJANDA", 5);
    setCounter("SPAADISYON", 20);
    Counters counters(dm().DB());
    // The AJANDA draws return 5, 6 and 7, leaving 8. The UYE draws, spelled uye then UYE, give 42
    // and 43, leaving 44. Three rows in all show that no spelling made a row of its own.
    EXPECT_EQ(counters.SP_SAYAC_BUL("ajanda"), 5);
    EXPECT_EQ(counters.SP_SAYAC_BUL("Ajanda"), 6);
    EXPECT_EQ(counters.NextCounter("AJANDA"), 7);
    EXPECT_EQ(counters.SP_SAYAC_BUL("SPAADISYON"), 20);
    EXPECT_EQ(counters.SPREADID2("uye", "UYEID"), 42);
    EXPECT_EQ(counters.SPREADID2("UYE", "UYEID"), 43);
    EXPECT_EQ(stored("AJANDA"), 8);
    EXPECT_EQ(stored("SPAADISYON"), 21);
    EXPECT_EQ(stored("UYE"), 44);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SAYACLAR"), 3) << "no counter under another case";
}

TEST_P(CountersTest, CaseVariantsWrittenEarlierMergeKeepingTheHighestValue) {
    // Rows differing only in case become one row with the highest value, and a row without a value
    // counts for nothing: 12, 9 and 3 give 12. AJANDA must survive, leaving two rows.
    const struct {
        const char* why;
        QList<QPair<const char*, QVariant>> rows;
        int next; // the number the merged counter gives
    } cases[] = {
        {"the upper-case row is highest", {{"uyekart", 5}, {"UYEKART", 9}}, 9},
        {"a lower-case row is highest", {{"uyekart", 12}, {"UYEKART", 9}, {"UyeKart", 3}}, 12},
        {"only a lower-case row", {{"uyekart", 7}}, 7},
        {"a variant without a value", {{"uyekart", QVariant(QMetaType::fromType<int>())}, {"UYEKART", 4}}, 4},
        {"the upper-case row without a value",
         {{"uyekart", 4}, {"UYEKART", QVariant(QMetaType::fromType<int>())}},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(dm().DB().run("DELETE FROM SAYACLAR"));
        setCounter("AJANDA", 30);
        for (const auto& [name, value] : c.rows)
            ASSERT_TRUE(dm().DB().run("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES (?, ?)",
                                      {QString::fromLatin1(name), value}));
        Counters counters(dm().DB());
        ASSERT_TRUE(counters.mergeCaseVariants()) << counters.lastError().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM SAYACLAR"), 2);
        EXPECT_EQ(stored("UYEKART"), c.next);
        EXPECT_EQ(stored("AJANDA"), 30);
        EXPECT_EQ(counters.SP_SAYAC_BUL("UyeKart"), c.next);
        // A second merge with nothing to fold succeeds and keeps the value the draw left, the
        // merged number plus one.
        EXPECT_TRUE(counters.mergeCaseVariants());
        EXPECT_EQ(stored("UYEKART"), c.next + 1);
    }
}

TEST_P(CountersTest, RoutinesByNameDrawOnTheCurrentModule) {
    // The free routines take no Counters and draw on the current module's database, here dm(), as
    // the stored values read afterwards show.
    setCounter("UYEKART_KARTNO", 300);
    EXPECT_EQ(SPREADID2("UYE", "UYEID"), 42);
    EXPECT_EQ(SP_SAYAC_BUL("UYEKART_KARTNO"), 300);
    EXPECT_EQ(NextCounter("UYEKART_KARTNO"), 301);
    EXPECT_EQ(stored("UYE"), 43);
    EXPECT_EQ(stored("UYEKART_KARTNO"), 302);
}

TEST_P(CountersTest, NumberDrawnInsideTheCallersTransactionGoesWithIt) {
    setCounter("AJANDA", 5);
    TMiravaDB& db = dm().DB();
    // A draw inside an open transaction joins it: the transaction stays open, and rolling it back
    // restores 5, so the drawn number is not kept.
    db.StartTrans();
    ASSERT_TRUE(db.inTransaction());
    EXPECT_EQ(Counters(db).SP_SAYAC_BUL("AJANDA"), 5);
    EXPECT_TRUE(db.inTransaction());
    EXPECT_TRUE(db.rollbackTrans());
    EXPECT_EQ(stored("AJANDA"), 5);
}

TEST_P(CountersTest, RepairRaisesACounterThatIsNotAboveTheLargestKey) {
    // Repair sets a missing, empty or lagging counter to the largest key plus one, 41 + 1 = 42,
    // and reports that by status text. A value of 41 is also raised because it equals a used key,
    // while 50 is left alone with nothing reported.
    const struct {
        const char* why;
        QVariant counter; // invalid: no counter row
        int after;
        const char* status; // empty: nothing shown
    } cases[] = {
        {"below the keys", 10, 42, "UYE SAYAC BASARIYLA DUZELTILDI : 42"},
        {"equal to the largest key", 41, 42, "UYE SAYAC BASARIYLA DUZELTILDI : 42"},
        {"missing row", QVariant(), 42, "UYE SAYAC BASARIYLA DUZELTILDI : 42"},
        {"row without a value", QVariant(QMetaType::fromType<int>()), 42,
         "UYE SAYAC BASARIYLA DUZELTILDI : 42"},
        {"already above", 50, 50, ""},
    };
    Counters counters(dm().DB());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(dm().DB().run("DELETE FROM SAYACLAR"));
        if (c.counter.isValid())
            setCounter("UYE", c.counter);
        statusTexts.clear();
        EXPECT_TRUE(counters.repairCounter("UYE", "UYEID"));
        EXPECT_EQ(stored("UYE"), c.after);
        const QStringList expected = *c.status ? QStringList{QString::fromUtf8(c.status)} : QStringList{};
        EXPECT_EQ(statusTexts, expected);
    }
}

TEST_P(CountersTest, RepairThatCannotReadTheTableSaysSo) {
    // A missing table makes repair return false with one status text: the fixed prefix, then the
    // database error naming the table in whatever case the engine uses. No counter row is written.
    EXPECT_FALSE(Counters(dm().DB()).repairCounter("YOKTABLO", "ID"));
    ASSERT_EQ(statusTexts.size(), 1);
    const QString prefix = "YOKTABLO Tablosunun Sayacı Update Edilemedi; Hata : ";
    EXPECT_TRUE(statusTexts.first().startsWith(prefix)) << statusTexts.first().toStdString();
    EXPECT_TRUE(statusTexts.first().contains("yoktablo", Qt::CaseInsensitive))
        << statusTexts.first().toStdString();
    EXPECT_EQ(stored("YOKTABLO"), -1);
}

TEST_P(CountersTest, ApplyingATableNeverHandsOutAKeyDrawnButNotYetWritten) {
    ScriptedMessageService quiet;
    auto desk = openWorkstation("DESK", &quiet);
    // The desk holds two keys for records it has not posted yet.
    const std::optional<int> held[] = {Counters(desk->DB()).SPREADID2("UYE", "UYEID"),
                                       Counters(desk->DB()).SPREADID2("UYE", "UYEID")};
    ASSERT_EQ(held[0], 42);
    ASSERT_EQ(held[1], 43);
    // The desk's two draws left 44 stored; applying the table must not lower it to 41 + 1 = 42, so
    // the next key is 44.
    ASSERT_TRUE(DatabaseMaintenance(dm()).applyTable(dm().DB(), kUye));
    EXPECT_EQ(Counters(dm().DB()).SPREADID2("UYE", "UYEID"), 44);
    // A counter behind the keys written without it is raised past them.
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYE (UYEID, ADI) VALUES (70, 'ELLE')"));
    ASSERT_TRUE(DatabaseMaintenance(dm()).applyTable(dm().DB(), kUye));
    // Key 70 was written past the counter, so applying the table raises the counter to 71.
    EXPECT_EQ(stored("UYE"), 71);
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).isEmpty());
}

// Four desks draw keys, half of them spelling the table uye, while a fifth thread applies the
// table fifteen times. Each desk writes only its own vector, sized before the threads start; a
// failed draw is recorded as 0.
TEST_P(CountersTest, DesksDrawingWhileTheTableIsAppliedNeverShareAKey) {
    constexpr int kDesks = 4;
    constexpr int kDraws = 150;
    constexpr int kApplications = 15;
    std::vector<std::vector<int>> drawn(kDesks);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < kDesks; ++t) {
        threads.emplace_back(QThread::create([this, t, &drawn] {
            ScriptedMessageService quiet;
            auto ws = openWorkstation(QStringLiteral("DESK%1").arg(t), &quiet);
            Counters counters(ws->DB());
            for (int i = 0; i < kDraws; ++i)
                drawn[t].push_back(counters.SPREADID2(t % 2 ? "uye" : "UYE", "UYEID").value_or(0));
        }));
    }
    bool applied = true;
    threads.emplace_back(QThread::create([this, &applied] {
        ScriptedMessageService quiet;
        auto ws = openWorkstation(QStringLiteral("BAKIM"), &quiet);
        // applyTable runs on every pass even after a failure, and the && keeps applied false once
        // any pass fails.
        for (int i = 0; i < kApplications; ++i)
            applied = DatabaseMaintenance(*ws).applyTable(ws->DB(), kUye) && applied;
    }));
    for (auto& thread : threads)
        thread->start();
    for (auto& thread : threads)
        ASSERT_TRUE(thread->wait());
    EXPECT_TRUE(applied);
    QSet<int> keys;
    for (const auto& own : drawn) {
        for (int key : own)
            keys.insert(key);
    }
    EXPECT_FALSE(keys.contains(0));
    EXPECT_EQ(keys.size(), kDesks * kDraws) << "a key was handed out twice";
}

// With errors shown, NextCounter throws. The prefix ends with an opening parenthesis and the text
// with a closing one, so the database error naming SAYACLAR sits between them.
TEST_P(CountersTest, UnreadableCounterRaisesTheErrorWhenErrorsAreShown) {
    setErrorMessages("1");
    ASSERT_TRUE(dm().DB().run("DROP TABLE SAYACLAR"));
    try {
        NextCounter("SPAADISYON");
        FAIL() << "no error raised";
    } catch (const MiravaError& e) {
        EXPECT_TRUE(e.text().startsWith(kNoNumberText)) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("SAYACLAR", Qt::CaseInsensitive)) << e.text().toStdString();
        EXPECT_TRUE(e.text().endsWith(")"));
    }
}

TEST_P(CountersTest, UnreadableCounterGivesTodaysDayNumberWhenErrorsAreOnlyLogged) {
    setErrorMessages("0");
    ASSERT_TRUE(dm().DB().run("DROP TABLE SAYACLAR"));
    // With errors only logged, NextCounter returns today's day count from 1899-12-30, for example
    // 2 on 1900-01-01. Reading the date before and after lets the test pass across midnight.
    const qint64 before = QDate(1899, 12, 30).daysTo(QDate::currentDate());
    const int number = NextCounter("SPAADISYON");
    const qint64 after = QDate(1899, 12, 30).daysTo(QDate::currentDate());
    EXPECT_TRUE(number == before || number == after) << number;
    EXPECT_TRUE(errorLogText().contains(kNoNumberText)) << errorLogText().toStdString();
    EXPECT_TRUE(messages().shown().isEmpty());
}

// SP_SAYAC_BUL and SPREADID2 do not throw: each returns no number and shows one error naming
// SAYACLAR, which lastError also carries.
TEST_P(CountersTest, OtherRoutinesReportAnUnreadableCounterAndGiveNoNumber) {
    setErrorMessages("1");
    ASSERT_TRUE(dm().DB().run("DROP TABLE SAYACLAR"));
    Counters counters(dm().DB());
    EXPECT_FALSE(counters.SP_SAYAC_BUL("AJANDA").has_value());
    EXPECT_FALSE(counters.SPREADID2("UYE", "UYEID").has_value());
    EXPECT_TRUE(counters.lastError().contains("SAYACLAR", Qt::CaseInsensitive));
    const QStringList errors = messages().texts(ScriptedMessageService::Error);
    ASSERT_EQ(errors.size(), 2);
    for (const QString& error : errors)
        EXPECT_TRUE(error.contains("SAYACLAR", Qt::CaseInsensitive)) << error.toStdString();
}

TEST_P(CountersTest, WorkstationsDrawingAtOnceNeverShareANumber) {
    constexpr int kThreads = 16;
    // A sanitized build runs several times slower: fewer draws keep each desk's wait for the embedded
    // engine's write lock inside its busy time-out, and sixteen desks still race on every draw.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kDraws = 200;
#else
    constexpr int kDraws = 1000;
#endif
    std::vector<std::vector<int>> drawn(kThreads);
    std::vector<std::unique_ptr<QThread>> threads;
    // Sixteen desks, each with its own workstation, race on one counter; a failed draw is recorded
    // as 0, which the checks below reject.
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back(QThread::create([this, t, &drawn] {
            ScriptedMessageService quiet;
            auto ws = openWorkstation(QStringLiteral("DESK%1").arg(t), &quiet);
            Counters counters(ws->DB());
            // Desks spell the name differently; it is one counter all the same.
            const QString name = t % 2 ? QStringLiteral("uyeislemno") : QStringLiteral("UYEISLEMNO");
            drawn[t].reserve(kDraws);
            for (int i = 0; i < kDraws; ++i)
                drawn[t].push_back(counters.SP_SAYAC_BUL(name).value_or(0));
            // Closes this desk's workstation on the thread that opened it.
            ws.reset();
        }));
    }
    for (auto& thread : threads)
        thread->start();
    for (auto& thread : threads)
        ASSERT_TRUE(thread->wait());
    QSet<int> numbers;
    for (const auto& own : drawn) {
        EXPECT_EQ(own.size(), size_t(kDraws));
        for (int n : own)
            numbers.insert(n);
    }
    // Distinct and without gaps: every number from 1 was handed out exactly once.
    EXPECT_EQ(numbers.size(), kThreads * kDraws);
    EXPECT_FALSE(numbers.contains(0));
    EXPECT_TRUE(numbers.contains(1));
    EXPECT_TRUE(numbers.contains(kThreads * kDraws));
    // The counter ends one past the last number: 16001 with 1000 draws per desk, or 3201 in the
    // sanitized build.
    EXPECT_EQ(stored("UYEISLEMNO"), kThreads * kDraws + 1);
}

} // namespace

// Instantiates the TEST_P cases above through the project macro; a parameterised test runs only
// once it is instantiated.
MIRAVA_ON_BOTH_ENGINES(CountersTest);
