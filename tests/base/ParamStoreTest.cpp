/*
 * Tests the parameter store, which keeps section and key values in the CONFIG table and serves
 * them through ReadParam, WriteParam and their terminal variants. Each fixture test works through
 * the data module from dm() and checks results two ways: through the API, and by counting CONFIG
 * rows directly with rows(). The cases cover the read cache, quotes in names and values, values
 * kept per workstation, two concurrent writers, parameter tracing, merging duplicate rows and
 * calls made before any data module exists.
 */
#include "datamodule/ParamStore.h"
#include "support/DbTest.h"

#include <QThread>

using namespace mirava;
using namespace mirava::test;

namespace {

class ParamStoreTest : public DbTest {
protected:
    // Builds the SQL text by hand and doubles each apostrophe so that a quote stays inside the
    // string literal; for example, O'Brien's becomes 'O''Brien''s'. Copies are taken because
    // replace changes the string in place and the arguments are const.
    int rows(const QString& section, const QString& key) {
        QString s = section, k = key;
        return count("SELECT COUNT(*) FROM CONFIG WHERE SECTIONSTR = '" + s.replace("'", "''") +
                     "' AND KEYNAME = '" + k.replace("'", "''") + "'");
    }
};

TEST_P(ParamStoreTest, FirstReadInsertsTheDefaultOnceWithCacheOnAndOff) {
    // The same checks run with the cache on and then off, with a different key in each pass so
    // that the row made in the first pass cannot satisfy the second.
    for (const bool cacheOn : {true, false}) {
        SCOPED_TRACE(cacheOn ? "cache on" : "cache off");
        dm().paramCache().setEnabled(cacheOn);
        const QString key = cacheOn ? "Yeni Anahtar A" : "Yeni Anahtar B";
        // No row exists yet, so the read returns the given default and stores it as exactly one
        // new row.
        EXPECT_EQ(ReadParam("Test", key, "7"), "7");
        EXPECT_EQ(rows("Test", key), 1);
        // A later read answers from the cache or the row and inserts nothing, even with another default.
        EXPECT_EQ(ReadParam("Test", key, "9"), "7");
        EXPECT_EQ(rows("Test", key), 1);
    }
}

TEST_P(ParamStoreTest, StoredEmptyValueStaysEmpty) {
    ASSERT_TRUE(WriteParam("Test", "Bos", ""));
    // Clearing the cache makes the read go to the row, so a stored empty string must come back as
    // empty and not be swapped for the default.
    ClearParamCache();
    EXPECT_EQ(ReadParam("Test", "Bos", "varsayilan"), "");
}

TEST_P(ParamStoreTest, ApostrophesRoundTripInSectionKeyAndValue) {
    const QString section = "O'Brien's";
    const QString key = "Müşteri'nin \"Adı\"";
    // Section, key and value all hold quotes, and the value holds SQL-like text; after the cache
    // is cleared it must read back unchanged, and the row count must stay at one.
    ASSERT_TRUE(WriteParam(section, key, "it's ok; DROP TABLE CONFIG --"));
    ClearParamCache();
    EXPECT_EQ(ReadParam(section, key, "x"), "it's ok; DROP TABLE CONFIG --");
    EXPECT_EQ(rows(section, key), 1);
}

TEST_P(ParamStoreTest, WriteReplacesTheRowAndDropsTheCachedValue) {
    EXPECT_EQ(ReadParam("Test", "Deger", "1"), "1");
    ASSERT_TRUE(WriteParam("Test", "Deger", "2"));
    // The write dropped the value cached by the first read, and it replaced the row rather than
    // adding a second one.
    EXPECT_EQ(ReadParam("Test", "Deger", "1"), "2");
    EXPECT_EQ(rows("Test", "Deger"), 1);
}

TEST_P(ParamStoreTest, TerminalParameterIsInvisibleOnAnotherComputer) {
    ScriptedMessageService otherMessages;
    // Opens a second data module named DESK2 with its own message service; the fixture's own
    // module writes under DESK1, as the row checks below show.
    auto other = openWorkstation("DESK2", &otherMessages);
    ASSERT_TRUE(WriteTerminalParam("Printer", "Yazici", "Lazer 1"));
    EXPECT_EQ(ReadTerminalParam("Printer", "Yazici", "yok"), "Lazer 1");
    EXPECT_EQ(other->params().ReadTerminalParam("Printer", "Yazici", "yok"), "yok");
    // Terminal sections carry the computer name as a prefix, so DESK2's read stored its own
    // default row and never saw DESK1's value.
    EXPECT_EQ(rows("DESK1-Printer", "Yazici"), 1);
    EXPECT_EQ(rows("DESK2-Printer", "Yazici"), 1);
}

TEST_P(ParamStoreTest, AnotherWorkstationsWriteIsSeenAfterTheCacheIsCleared) {
    ScriptedMessageService otherMessages;
    auto other = openWorkstation("DESK2", &otherMessages);
    EXPECT_EQ(ReadParam("Test", "Paylasilan", "a"), "a");
    ASSERT_TRUE(other->params().WriteParam("Test", "Paylasilan", "b"));
    // This workstation cached "a" on its first read, so the other workstation's write stays hidden
    // until ClearParamCache.
    EXPECT_EQ(ReadParam("Test", "Paylasilan", "a"), "a");
    ClearParamCache();
    EXPECT_EQ(ReadParam("Test", "Paylasilan", "a"), "b");
}

TEST_P(ParamStoreTest, ConcurrentWritersOfOneKeyLeaveExactlyOneRow) {
    constexpr int kWrites = 40;
    auto writer = [this](const QString& desk) {
        // Each thread opens its own workstation and writes the same key 40 times, using the desk
        // name plus the loop index as the value.
        return QThread::create([this, desk] {
            ScriptedMessageService quiet;
            auto ws = openWorkstation(desk, &quiet);
            for (int i = 0; i < kWrites; ++i)
                ws->params().WriteParam("Yarisma", "Ortak Anahtar", desk + QString::number(i));
            // The workstation is released inside the thread that opened it.
            ws.reset();
        });
    };
    // QThread::create returns a raw pointer, and unique_ptr takes ownership of it.
    std::unique_ptr<QThread> a(writer("A")), b(writer("B"));
    a->start();
    b->start();
    ASSERT_TRUE(a->wait(60000));
    ASSERT_TRUE(b->wait(60000));
    EXPECT_EQ(rows("Yarisma", "Ortak Anahtar"), 1);
    ClearParamCache();
    const QString last = ReadParam("Yarisma", "Ortak Anahtar");
    // The last value written by either thread wins; i runs from 0 to 39, so the only possible
    // results are A39 and B39.
    EXPECT_TRUE(last == "A39" || last == "B39") << last.toStdString();
}

TEST_P(ParamStoreTest, ParameterTraceFollowsItsSetting) {
    dm().trace().setEnabled(true);
    // Tracing has to be on both in the trace log and in the startup setting; the read is then
    // logged as a line ending in section, key and value.
    dm().startup().traceParams = true;
    ReadParam("Test", "Izlenen", "5");
    ASSERT_FALSE(dm().trace().lines().isEmpty());
    EXPECT_TRUE(dm().trace().lines().first().endsWith("Test : Izlenen : 5"));
}

TEST_P(ParamStoreTest, DuplicatesOfAnOlderDatabaseAreMergedWhenTheTableIsPrepared) {
    // Without this index, two rows with the same section and key can be inserted;
    // ensureConfigTable must then merge them into one row that keeps the first value, "ilk".
    ASSERT_TRUE(dm().DB().run("DROP INDEX CONFIG_PROG_SECTION_KEY"));
    for (const char* v : {"ilk", "ikinci"})
        ASSERT_TRUE(dm().DB().run("INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES "
                                  "('Fitness', 'Eski', 'Cift', ?)",
                                  {QString::fromLatin1(v)}));
    ASSERT_TRUE(dm().params().ensureConfigTable());
    EXPECT_EQ(rows("Eski", "Cift"), 1);
    EXPECT_EQ(ReadParam("Eski", "Cift"), "ilk");
}

TEST(ParamStoreWithoutModule, ReadsReturnNothingBeforeTheDataModuleExists) {
    ASSERT_EQ(TFSDM::current(), nullptr);
    // With no data module, a read returns an empty string even when a default is given, and a
    // write reports failure.
    EXPECT_EQ(ReadParam("Sistem", "Log Tutma Aktif", "1"), "");
    EXPECT_FALSE(WriteParam("Sistem", "Log Tutma Aktif", "1"));
}

} // namespace

// Instantiates the parameterized fixture for both database engines.
MIRAVA_ON_BOTH_ENGINES(ParamStoreTest);
