/*
 * Runs the mirava program's entry command as a separate process against this fixture's database
 * home, then checks its exit status, its standard output and error texts, and the UYEGELIS rows it
 * leaves. SetUp seeds three members with cards, a type with GIRISSAYISI 0 and one with 2, and four
 * contracts running only today. It also adds two closed visits that use up member 3's two entries
 * on contract 83. The first test walks one card through an entry, a guarded repeat and an exit.
 * The second checks that each refusal and each usage error writes no row.
 */
#include "datamodule/ParamStore.h"
#include "entry/EntryDesk.h"
#include "support/DbTest.h"
#include "support/ProgramRun.h"

#include <QDate>
#include <QRegularExpression>

using namespace mirava;
using namespace mirava::test;

namespace {

class EntryCommandTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skipped engine or a failed base SetUp leaves no usable database, so seeding stops
        // here.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYEKART", "UYEISLEM", "KRUYEISLEM", "UYEGELIS", "KRUYEUYELIK", "UYELIKTIP",
                                 "KRUYEGIRIS_IZIN"}));
        const QDate today = QDate::currentDate();
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, AKTIF) VALUES "
                                  "(1, 'Ayşe', 'Kaya', '10001', 'A'), (2, 'Ali', 'Veli', '10002', 'A'), "
                                  "(3, 'Can', 'Öz', '10003', 'A')"));
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYELIKTIP (UTIPID, UYELIKTIPI, GIRISSAYISI) VALUES "
                                  "(1, 'Fitness', 0), (2, 'Havuz', 2)"));
        // Each contract binds BTARIH and STARIH to today, so eight values fill the four rows and
        // every contract runs on the test day only.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, UTIPID, BTARIH, STARIH, AKTIF) VALUES "
            "(80, 1, 1, ?, ?, 1), (81, 2, 1, ?, ?, 1), (82, 2, 2, ?, ?, 1), (83, 3, 2, ?, ?, 1)",
            {today, today, today, today, today, today, today, today}));
        // Member 3 used his two entries of the month today.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYEGELIS (UYEID, UUYELIKID, TARIH, SAAT, CIKISSAAT, TIP) VALUES "
            "(3, 83, ?, ?, ?, 'GIRIS'), (3, 83, ?, ?, ?, 'GIRIS')",
            {today, today.startOfDay(), today.startOfDay(), today, today.startOfDay(), today.startOfDay()}));
    }
    // Each run points the program at this fixture's home so it sees the rows seeded above; the
    // caller's arguments follow the command name.
    ProgramRun entry(const QStringList& args) {
        return ProgramRun::mirava(QStringList{"--home", home(), "entry"} + args);
    }
};

TEST_P(EntryCommandTest, RecordsTheEntryIgnoresTheRepeatedReadThenRecordsTheExit) {
    // An hour's guard, so that the second read is a repeat however slowly the program starts.
    ASSERT_TRUE(dm().params().WriteParam("Giris", EntryDesk::repeatedReadKey(), "3600"));
    // The --key value lands in ANAHTARNO of the new open visit, which the count below checks.
    const ProgramRun in = entry({"10001", "--key", "17"});
    ASSERT_EQ(in.status, 0) << in.err.toStdString();
    EXPECT_TRUE(in.out.startsWith("entry recorded: 1 Ayşe Kaya, contract 80 (Fitness), visit "))
        << in.out.toStdString();
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM UYEGELIS WHERE UYEID = 1 AND ANAHTARNO = '17' AND CIKISSAAT IS NULL"), 1);
    // The second read falls inside the 3600-second guard, so it is reported as repeated and leaves
    // the single open visit untouched.
    const ProgramRun repeated = entry({"10001"});
    ASSERT_EQ(repeated.status, 0) << repeated.err.toStdString();
    EXPECT_EQ(repeated.out, "nothing done: repeated read: 1 Ayşe Kaya, contract 80 (Fitness)\n");
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEGELIS WHERE UYEID = 1 AND CIKISSAAT IS NULL"), 1);

    // With the guard at 0 the same read is no longer a repeat, so it closes the open visit.
    ASSERT_TRUE(dm().params().WriteParam("Giris", EntryDesk::repeatedReadKey(), "0"));
    const ProgramRun out = entry({"10001"});
    ASSERT_EQ(out.status, 0) << out.err.toStdString();
    EXPECT_TRUE(out.out.startsWith("exit recorded: 1 Ayşe Kaya, contract 80 (Fitness), visit "))
        << out.out.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEGELIS WHERE UYEID = 1 AND CIKISSAAT IS NOT NULL"), 1);

    // Member 2 runs contracts 81 and 82; naming one with --contract avoids the several-contracts
    // refusal.
    const ProgramRun chosen = entry({"10002", "--contract", "82"});
    ASSERT_EQ(chosen.status, 0) << chosen.err.toStdString();
    EXPECT_TRUE(chosen.out.startsWith("entry recorded: 2 Ali Veli, contract 82 (Havuz)"))
        << chosen.out.toStdString();
}

TEST_P(EntryCommandTest, RefusesWithTheReasonAndWritesNothing) {
    // Baseline row count, so the final check proves that no refusal below wrote a visit.
    const int visits = count("SELECT COUNT(*) FROM UYEGELIS");
    // Status 1 marks a refusal drawn from the data and status 2 a malformed command line; err is
    // matched as a prefix, so the usage and listing texts need only their start.
    const struct {
        QStringList args;
        int status;
        const char* err;
    } refused[] = {
        {{"10003"}, 1, "refused: Toplam giriş sayınız dolmuş.\n"},
        {{"1000"}, 1, "refused: no member has the card number 1000\n"},
        {{"10001", "--contract", "82"}, 1, "refused: Ayşe Kaya has no running contract 82\n"},
        {{"10002"},
         1,
         "refused: Ali Veli has several running contracts; choose one with --contract\n"
         "UUYELIKID  UYELIKTIPI  DURUM\n"},
        {{}, 2, "mirava: usage:\nmirava entry CARD"},
        {{"10001", "--contract", "x"}, 2, "mirava: usage:\nmirava entry CARD"},
        {{"10001", "10002"}, 2, "mirava: usage:\nmirava entry CARD"},
        {{"10001", "--key"}, 2, "mirava: usage:\nmirava entry CARD"},
    };
    // Every case must leave stdout empty; SCOPED_TRACE labels a failure with the arguments joined
    // by '|'.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.args.join('|').toStdString());
        const ProgramRun run = entry(r.args);
        EXPECT_EQ(run.status, r.status);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(r.err))) << run.err.toStdString();
    }
    // The listing rows come after the header that the prefix match stops at, so they are checked
    // on a fresh run; member 2 has no open visit, so both contracts show as outside.
    const ProgramRun several = entry({"10002"});
    EXPECT_TRUE(several.err.contains(QRegularExpression("\n81 +Fitness +outside\n")))
        << several.err.toStdString();
    EXPECT_TRUE(several.err.contains(QRegularExpression("\n82 +Havuz +outside\n")))
        << several.err.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEGELIS"), visits);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(EntryCommandTest);
