/*
 * Checks the database-side rules that ContractDbObjects::install puts in place: freezes of one
 * contract in KRUYELIK_DONDURMA may not overlap, freezes touching an accrued month may not change,
 * and VW_AKTIFUYELIK lists the people on running contracts. SetUp creates the tables, runs the
 * installer, confirms both objects were recorded in CONFIG, and then seeds contracts 1 and 2. The
 * write and freeze helpers return the engine's refusal text, so each expectation compares it with
 * kOverlapText or kAccruedText, or with an empty string for success. MIRAVA_ON_BOTH_ENGINES runs
 * every test on each supported engine.
 */
#include "members/ContractDbObjects.h"
#include "data/DbObjectInstaller.h"
#include "support/DbTest.h"

#include <QThread>

using namespace mirava;
using namespace mirava::test;

namespace {

// Fixture shared by every test here; the tables exist before the installer runs, and the installed
// objects refer to them.
class ContractDbObjectsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // When the base setup skipped this engine or failed fatally, nothing further may touch the
        // connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYELIKTIP", "KRUYEUYELIK", "KRUYELIK_DONDURMA", "UYEISLEM"}));
        DbObjectInstaller installer(dm());
        ContractDbObjects::install(installer);
        // Each installed object leaves a CONFIG row whose VALUESTR is '1'. A count of 2 means both
        // the view and the freeze object were installed on this engine.
        ASSERT_EQ(count("SELECT COUNT(*) FROM CONFIG WHERE VALUESTR = '1' AND KEYNAME IN "
                        "('VW_AKTIFUYELIK 2 Olusturuldu', "
                        "'KRUYELIK_DONDURMA_TR_KRUYELIK_DONDURMA_INS_UPD 3 Olusturuldu')"),
                  2);
        // Two contracts, for members 10 and 20, both running through 2026, so every freeze date
        // used below falls inside an existing contract.
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, UTIPID, BTARIH, STARIH, AKTIF) VALUES "
                          "(1, 10, 1, '2026-01-01', '2026-12-31', 1), (2, 20, 1, '2026-01-01', "
                          "'2026-12-31', 1)"));
    }

    // The engine's own refusal, as the desk sees it; empty when the statement went through.
    QString write(const QString& sql, const QVariantList& values = {}) {
        // run fills error only when the statement fails. A success therefore yields a null
        // QString, which compares equal to "" in the expectations.
        QSqlError error;
        return dm().DB().run(sql, values, nullptr, nullptr, &error) ? QString() : TMiravaDB::errorText(error);
    }
    // Both ends are stored as given; the overlap test shows the database treats them as inclusive
    // days.
    QString freeze(int contract, const QDate& first, const QDate& last) {
        return write("INSERT INTO KRUYELIK_DONDURMA (UYELIKID, BASLAMA, BITIS) VALUES (?, ?, ?)",
                     {contract, first, last});
    }
    // Records an income row of member 10 on the given day and ties it to the contract; this is
    // what marks that day's month as accrued for the contract.
    void accrual(int contract, const QDate& day) {
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYEISLEM (UYEID, TARIH, ISLEM, GELIR, UYELIKID) VALUES (10, ?, "
                          "'Gelir', 100, ?)",
                          {day, contract}));
    }
};

// Ranges are closed: sharing even one day counts as an overlap, and a freeze from 11 March clears
// one that ends on 10 March.
TEST_P(ContractDbObjectsTest, FreezesOfAContractNeverOverlap) {
    const QString overlap = QString::fromUtf8(ContractDbObjects::kOverlapText);
    EXPECT_EQ(freeze(1, QDate(2026, 3, 1), QDate(2026, 3, 10)), "");
    // Starts on 10 March, the last day of the first freeze, so the single shared day is refused.
    EXPECT_EQ(freeze(1, QDate(2026, 3, 10), QDate(2026, 3, 20)), overlap);
    // Encloses the whole first freeze.
    EXPECT_EQ(freeze(1, QDate(2026, 2, 20), QDate(2026, 3, 25)), overlap);
    // Ends on 1 March, the first freeze's first day.
    EXPECT_EQ(freeze(1, QDate(2026, 2, 25), QDate(2026, 3, 1)), overlap);
    EXPECT_EQ(freeze(1, QDate(2026, 3, 11), QDate(2026, 3, 20)), "");
    // Another contract's freezes are its own business.
    EXPECT_EQ(freeze(2, QDate(2026, 3, 5), QDate(2026, 3, 15)), "");
    // Three rows survive: 1–10 and 11–20 March for contract 1, and 5–15 March for contract 2.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYELIK_DONDURMA"), 3);
    // A freeze may be changed without counting itself, but not onto its neighbour.
    EXPECT_EQ(write("UPDATE KRUYELIK_DONDURMA SET BITIS = ? WHERE UYELIKID = 1 AND BASLAMA = ?",
                    {QDate(2026, 3, 22), QDate(2026, 3, 11)}),
              "");
    // Moving the 11 March freeze back to 9 March makes it share 9 and 10 March with the first
    // freeze, so the update is refused.
    EXPECT_EQ(write("UPDATE KRUYELIK_DONDURMA SET BASLAMA = ? WHERE UYELIKID = 1 AND BASLAMA = ?",
                    {QDate(2026, 3, 9), QDate(2026, 3, 11)}),
              overlap);
}

// Once a contract has an accrual in a month, any insert, update or delete of that contract's
// freeze whose first or last day lies in that month is refused.
TEST_P(ContractDbObjectsTest, AFreezeTouchingAnAccruedMonthIsFixed) {
    const QString accrued = QString::fromUtf8(ContractDbObjects::kAccruedText);
    ASSERT_EQ(freeze(1, QDate(2026, 3, 11), QDate(2026, 3, 20)), "");
    ASSERT_EQ(freeze(2, QDate(2026, 5, 2), QDate(2026, 5, 4)), "");
    // A 31 March accrual for contract 1 fixes March for that contract alone; contract 2's May
    // freeze is untouched.
    accrual(1, QDate(2026, 3, 31));
    // This freeze does not overlap 11–20 March, so only the accrued March can refuse it.
    EXPECT_EQ(freeze(1, QDate(2026, 3, 1), QDate(2026, 3, 5)), accrued);
    // The only contract 1 row is 11–20 March, whose month is accrued.
    EXPECT_EQ(write("UPDATE KRUYELIK_DONDURMA SET BITIS = ? WHERE UYELIKID = 1", {QDate(2026, 3, 21)}),
              accrued);
    EXPECT_EQ(write("DELETE FROM KRUYELIK_DONDURMA WHERE UYELIKID = 1"), accrued);
    // Moving a freeze out of an accrued month changes that month too.
    accrual(2, QDate(2026, 5, 31));
    EXPECT_EQ(write("UPDATE KRUYELIK_DONDURMA SET BASLAMA = ?, BITIS = ? WHERE UYELIKID = 2",
                    {QDate(2026, 6, 2), QDate(2026, 6, 4)}),
              accrued);
    // Every refused statement left its row as it was.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYELIK_DONDURMA"), 2);

    // Only the months of its first and last day count: a March accrual alone does not fix a
    // freeze from February to April, a February one does.
    ASSERT_TRUE(dm().DB().run("DELETE FROM UYEISLEM"));
    ASSERT_TRUE(dm().DB().run("DELETE FROM KRUYELIK_DONDURMA"));
    accrual(1, QDate(2026, 3, 31));
    // The first day is in February and the last in April; March lies between them but is neither,
    // so the freeze is accepted.
    EXPECT_EQ(freeze(1, QDate(2026, 2, 15), QDate(2026, 4, 20)), "");
    ASSERT_TRUE(dm().DB().run("DELETE FROM KRUYELIK_DONDURMA"));
    accrual(1, QDate(2026, 2, 28));
    // The same freeze now starts in an accrued month and is refused.
    EXPECT_EQ(freeze(1, QDate(2026, 2, 15), QDate(2026, 4, 20)), accrued);
}

// Four desks on separate threads and connections insert freezes of contract 1 at the same time.
// Ranges 1–20 July through 4–23 July all overlap one another, so exactly one may survive whichever
// desk wins. Each insert's result is ignored; the losing desks are simply refused.
TEST_P(ContractDbObjectsTest, DesksFreezingOneContractAtOnceKeepOneOfOverlappingFreezes) {
    constexpr int kDesks = 4;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < kDesks; ++t) {
        threads.emplace_back(QThread::create([this, t] {
            ScriptedMessageService quiet;
            // Each thread opens its own workstation under its own name, with the thread-local
            // quiet service handed over as its message service.
            auto ws = openWorkstation(QStringLiteral("DESK%1").arg(t), &quiet);
            ws->DB().run("INSERT INTO KRUYELIK_DONDURMA (UYELIKID, BASLAMA, BITIS) VALUES (1, ?, ?)",
                         {QDate(2026, 7, 1 + t), QDate(2026, 7, 20 + t)});
        }));
    }
    for (auto& thread : threads)
        thread->start();
    // All four threads must finish before the table is counted.
    for (auto& thread : threads)
        ASSERT_TRUE(thread->wait());
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYELIK_DONDURMA"), 1);
}

// Traces the view through five contracts around today. 1: from 30 days ago to today, with second
// member 11, so both 10 and 11 appear. 2: planned end yesterday but actual end in 5 days, so 20
// appears. 3: current dates but AKTIF 0. 4: ended yesterday with no actual end. 5: starts
// tomorrow. Members 30, 40 and 50 must therefore be absent.
TEST_P(ContractDbObjectsTest, RunningContractsGiveARowForEachPerson) {
    const QDate today = QDate::currentDate();
    // Clears the two fixture contracts so only these five are counted.
    ASSERT_TRUE(dm().DB().run("DELETE FROM KRUYEUYELIK"));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYELIKTIP (UTIPID, UYELIKTIPI) VALUES (3, 'Yıllık')"));
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, DOUBLE_UYEID, UTIPID, BTARIH, STARIH, FIILI_BTARIH, "
        "AKTIF) VALUES "
        "(1, 10, 11, 3, ?, ?, NULL, 1), (2, 20, NULL, 3, ?, ?, ?, 1), (3, 30, NULL, 3, ?, ?, NULL, 0), "
        "(4, 40, NULL, 3, ?, ?, NULL, 1), (5, 50, NULL, 3, ?, ?, NULL, 1)",
        {today.addDays(-30), today, today.addDays(-60), today.addDays(-1), today.addDays(5),
         today.addDays(-5), today.addDays(5), today.addDays(-90), today.addDays(-1), today.addDays(1),
         today.addDays(30)}));
    QueryResult rows;
    ASSERT_TRUE(
        dm().DB().run("SELECT UYEID, UYELIKTIPI, BITIS FROM VW_AKTIFUYELIK ORDER BY UYEID", {}, &rows));
    QList<int> members;
    for (int r = 0; r < rows.rowCount(); ++r)
        members.append(rows.value(r, 0).toInt());
    // The second member 11 gets a row of its own, next to the holder 10 of the same contract.
    EXPECT_EQ(members, (QList<int>{10, 11, 20}));
    // The type name comes through from UYELIKTIP for type 3.
    EXPECT_EQ(rows.value(0, 1).toString(), "Yıllık");
}

// Instantiates the parameterised tests once for each engine.
MIRAVA_ON_BOTH_ENGINES(ContractDbObjectsTest);

} // namespace
