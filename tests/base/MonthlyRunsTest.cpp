/*
 * Checks MonthlyRuns, whose payments() and accruals() write a month's 'Ödeme' and 'Gelir' rows
 * into UYEISLEM from the contracts in KRUYEUYELIK. The runs take account of freezes in
 * KRUYELIK_DONDURMA and rates in DOVIZISL. The fixture writes contracts and account rows straight
 * to the tables, reads back the open rows a run wrote, and snapshots the account rows to prove a
 * refused run changed nothing. whileHeld keeps one workstation's transaction open while threads on
 * other workstations run, so tests can show runs and desks waiting on each other's rows and
 * freezes. The command-line entry point is checked last through ProgramRun.
 */
#include "members/MonthlyRuns.h"
#include "account/InvoiceTracking.h"
#include "currency/CurrencyDbObjects.h"
#include "data/DbObjectInstaller.h"
#include "foundation/MiravaError.h"
#include "members/ContractDbObjects.h"
#include "support/DbTest.h"
#include "support/ProgramRun.h"

#include <QThread>
#include <cmath>
#include <functional>

using namespace mirava;
using namespace mirava::test;

namespace {

class MonthlyRunsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables(
            {"UYELIKTIP", "KRUYEUYELIK", "KRUYELIK_DONDURMA", "UYEISLEM", "DOVIZISL", "SAYACLAR"}));
        // ContractDbObjects is left out here; only the freeze test installs it.
        DbObjectInstaller installer(dm());
        CurrencyDbObjects::install(installer);
    }

    // A contract in TL unless told; its payer is the holder unless told.
    void contract(int id, const QDate& start, const QDate& end, double amount, int instalments,
                  const QVariant& dueDay = {}, const QString& currency = "TL", const QVariant& payer = {}) {
        // contract(1, ...) writes member 101 and contract number "10001". The start goes into both
        // SOZLESMETARIHI and BTARIH, and the end into both STARIH and FIILI_BTARIH. KUR is 1 and
        // the contract is active. FIILI_BTARIH is the end a freeze moves, so the two start out
        // equal.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, UTIPID, SOZLESMENO, SOZLESMETARIHI, "
            "BTARIH, STARIH, FIILI_BTARIH, TUTAR, TAKSIT, ODEME_GUNU, DOVIZ, KUR, FATURA_UYEID, "
            "AKTIF) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 1)",
            {id, 100 + id, QString::number(10000 + id), start, start, end, end, amount, instalments, dueDay,
             currency, payer}));
    }
    void accountRow(int contract, const QString& kind, const QDate& day, double income, double paid,
                    int realised, double rate = 1) {
        // The row's member is the contract's holder, 100 + contract; income goes to GELIR, a
        // payment to TAHSILAT, and realised is written to GERCEK.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYEISLEM (UYEID, TARIH, ISLEM, GELIR, TAHSILAT, GERCEK, KUR, UYELIKID) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {100 + contract, day, kind, income, paid, realised, rate, contract}));
    }
    struct Row {
        int member;
        QDate day;
        QString text;
        double amount;
        double rate;
    };
    // The rows a run wrote (not realised) of a kind, by contract.
    QList<Row> written(const QString& kind, int contract) {
        QueryResult rows;
        // GELIR + TAHSILAT reads one amount whichever column a row uses, so payment and accrual
        // rows share Row.amount; realised rows are left out.
        EXPECT_TRUE(dm().DB().run(
            "SELECT UYEID, TARIH, ACIKLAMA, GELIR + TAHSILAT, KUR FROM UYEISLEM WHERE ISLEM = ? "
            "AND UYELIKID = ? AND GERCEK = 0 ORDER BY TARIH",
            {kind, contract}, &rows));
        QList<Row> list;
        for (int r = 0; r < rows.rowCount(); ++r)
            list.append({rows.value(r, 0).toInt(), QueryResult::toDateTime(rows.value(r, 1)).date(),
                         rows.value(r, 2).toString(), rows.value(r, 3).toDouble(),
                         rows.value(r, 4).toDouble()});
        return list;
    }
    // The engine's refusal of a statement, as the desk sees it; empty when it went through.
    QString refusal(TFSDM& desk, const QString& sql, const QVariantList& values) {
        QSqlError error;
        // Returns the text TMiravaDB::errorText makes of the engine's error, so a test can compare
        // it with a trigger's text.
        return desk.DB().run(sql, values, nullptr, nullptr, &error) ? QString() : TMiravaDB::errorText(error);
    }
    // The first row of a kind of each of `contracts`.
    QList<int> rowIds(const QString& kind, const QList<int>& contracts) {
        QList<int> ids;
        for (const int contract : contracts) {
            QueryResult rows;
            EXPECT_TRUE(dm().DB().run("SELECT UYEISLEMID FROM UYEISLEM WHERE ISLEM = ? AND UYELIKID = ?",
                                      {kind, contract}, &rows));
            // Only the first row of each contract is taken.
            ids.append(rows.value(0, 0).toInt());
        }
        return ids;
    }

    // Runs each of `desks` on a workstation of its own while this desk holds, in an open transaction,
    // what `hold` wrote; it commits only once every other desk is done or waits on its locks.
    void whileHeld(TFSDM& holder, const std::function<void()>& hold,
                   const QList<std::function<void(TFSDM&)>>& desks) {
        // The holder's transaction opens before hold writes, so those writes stay uncommitted
        // while the desks run against them.
        ASSERT_TRUE(holder.DB().StartTrans());
        hold();
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < desks.size(); ++t) {
            // desks is taken by reference; it outlives the threads because every thread is waited
            // for before whileHeld returns.
            threads.emplace_back(QThread::create([this, t, &desks] {
                ScriptedMessageService quiet;
                auto ws = openWorkstation(QStringLiteral("DESK%1").arg(t), &quiet);
                desks[t](*ws);
            }));
            threads.back()->start();
        }
        waitUntilDoneOrWaiting(threads);
        // Committing only after each desk has finished or is blocked makes the desk meet the held
        // rows instead of running after them.
        EXPECT_TRUE(holder.DB().commitTrans());
        // A desk blocked on a lock can only finish after the commit, so the waits come after it.
        for (auto& thread : threads)
            ASSERT_TRUE(thread->wait());
    }
    // On the embedded engine every writer takes the file's lock when it begins: a desk cannot read
    // before the holder commits, whenever it starts, so there is nothing to wait for.
    void waitUntilDoneOrWaiting(const std::vector<std::unique_ptr<QThread>>& threads) {
        if (engine() != DbEngine::PostgreSQL)
            return;
        for (;;) {
            int done = 0;
            for (const auto& thread : threads)
                done += thread->isFinished() ? 1 : 0;
            // Counts the sessions of this database waiting on a lock. With two desks, one finished
            // and one waiting gives 1 + 1 >= 2 and ends the wait.
            const int waiting =
                count("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                      "AND wait_event_type = 'Lock'");
            if (done + waiting >= static_cast<int>(threads.size()))
                return;
            // The poll has no time limit: a desk that neither finishes nor waits on a lock keeps
            // the test here.
            QThread::msleep(5);
        }
    }

    // Each row becomes its cells joined by |, in UYEISLEMID order, so two snapshots are equal only
    // if no row was added, removed or changed.
    QString accountSnapshot() {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run(
            "SELECT UYEISLEMID, UYEID, TARIH, ISLEM, GELIR, TAHSILAT, GERCEK, KUR FROM UYEISLEM "
            "ORDER BY UYEISLEMID",
            {}, &rows));
        QStringList lines;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rows.columnCount(); ++c)
                cells.append(rows.value(r, c).toString());
            lines.append(cells.join('|'));
        }
        return lines.join('\n');
    }
};

TEST_P(MonthlyRunsTest, PaymentRowsFollowTheInstalmentsTheDueDayAndThePayer) {
    // Contract 1 pays 1200 in 12 instalments of 100 on day 31, and 1100 of it is already paid and
    // realised.
    contract(1, QDate(2026, 1, 15), QDate(2027, 1, 14), 1200, 12, 31);
    contract(2, QDate(2026, 4, 10), QDate(2026, 5, 9), 500, 1, {}, "TL", 77);
    contract(3, QDate(2025, 4, 1), QDate(2026, 3, 31), 900, 3);
    accountRow(1, "Ödeme", QDate(2026, 3, 31), 0, 1100, 1);

    // April's run writes two rows: contract 1's fourth instalment, January being its first month,
    // and contract 2's single payment; contract 3 ended in March and gets none.
    const MonthlyRunResult april = MonthlyRuns(dm()).payments(2026, 4);
    EXPECT_EQ(april.created, 2);
    const QList<Row> first = written("Ödeme", 1);
    ASSERT_EQ(first.size(), 1);
    // Day 31 falls back to 30 April, the month's last day.
    EXPECT_EQ(first[0].day, QDate(2026, 4, 30));
    EXPECT_EQ(first[0].text, "4.TAKSIT ODEME");
    EXPECT_DOUBLE_EQ(first[0].amount, 100.0);
    EXPECT_EQ(first[0].member, 101);
    const QList<Row> second = written("Ödeme", 2);
    ASSERT_EQ(second.size(), 1);
    // With no due day the single payment falls on the contract's start, and its member is the
    // payer 77 rather than the holder 102.
    EXPECT_EQ(second[0].day, QDate(2026, 4, 10));
    EXPECT_EQ(second[0].text, "TEK ODEME");
    EXPECT_EQ(second[0].member, 77);
    EXPECT_TRUE(written("Ödeme", 3).isEmpty());

    // The contract is paid up: the next month brings nothing more.
    MonthlyRuns(dm()).payments(2026, 5);
    EXPECT_EQ(written("Ödeme", 1).size(), 1);
    EXPECT_EQ(MonthlyRuns::paymentsDoneText(2026, 5), "2026-5 Tahsilatlar oluşturuldu");
}

TEST_P(MonthlyRunsTest, ARunAgainRewritesOpenRowsAndLeavesRealisedOnesAlone) {
    contract(1, QDate(2026, 1, 5), QDate(2026, 12, 4), 1200, 12, 5);
    contract(2, QDate(2026, 1, 5), QDate(2026, 12, 4), 600, 6, 5);
    MonthlyRuns(dm()).payments(2026, 2);
    // After February's run, contract 1's amount doubles to 2400 and its due day moves to 8, while
    // contract 2's rows become realised.
    ASSERT_TRUE(dm().DB().run("UPDATE KRUYEUYELIK SET TUTAR = 2400, ODEME_GUNU = 8 WHERE UUYELIKID = 1"));
    ASSERT_TRUE(dm().DB().run("UPDATE UYEISLEM SET GERCEK = 1 WHERE UYELIKID = 2"));
    // A rewritten row is paid so far itself: the second run sees its 100 as paid.
    const MonthlyRunResult again = MonthlyRuns(dm()).payments(2026, 2);
    EXPECT_EQ(again.updated, 1);
    EXPECT_EQ(again.kept, 1);
    EXPECT_EQ(again.created, 0);
    const QList<Row> rewritten = written("Ödeme", 1);
    ASSERT_EQ(rewritten.size(), 1);
    // 2400 over 12 instalments is 200, on the new due day.
    EXPECT_EQ(rewritten[0].day, QDate(2026, 2, 8));
    EXPECT_DOUBLE_EQ(rewritten[0].amount, 200.0);
    // The realised row keeps 600 / 6 = 100.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM WHERE UYELIKID = 2 AND TAHSILAT = 100 AND GERCEK = 1"), 1);
}

TEST_P(MonthlyRunsTest, AMissingMonthEndRateStopsTheRunAndChangesNothing) {
    contract(1, QDate(2026, 1, 5), QDate(2026, 12, 4), 1200, 12, 5);
    // Contract 2 is in USD and DOVIZISL has no rate for it yet; contract 1 has a freeze and an
    // open payment row.
    contract(2, QDate(2026, 1, 5), QDate(2026, 12, 4), 1200, 12, 5, "USD");
    ASSERT_TRUE(dm().DB().run("INSERT INTO KRUYELIK_DONDURMA (UYELIKID, BASLAMA, BITIS) VALUES (1, ?, ?)",
                              {QDate(2026, 2, 1), QDate(2026, 2, 10)}));
    accountRow(1, "Ödeme", QDate(2026, 1, 5), 0, 100, 0);
    const QString before = accountSnapshot();
    for (const bool payments : {true, false}) {
        try {
            // Both runs must refuse for the missing rate and write nothing.
            payments ? MonthlyRuns(dm()).payments(2026, 3) : MonthlyRuns(dm()).accruals(2026, 3);
            FAIL() << "ran without a rate";
        } catch (const MiravaError& e) {
            EXPECT_EQ(e.text(), "USD para birimi için kur bilgisi yok");
        }
        EXPECT_EQ(accountSnapshot(), before);
    }
    // FIILI_BTARIH still equals STARIH on both contracts, so the freeze on contract 1 was not
    // applied either.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYEUYELIK WHERE FIILI_BTARIH = STARIH"), 2);

    // With the rate of the month's end the run goes through and records it.
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2, KUR3, KUR4) VALUES (?, 'USD', 1, 1, "
                      "34.5, 1)",
                      {QDate(2026, 3, 20)}));
    // A rate dated 20 March is enough for March's run; the row records 34.5, the value put in
    // KUR3.
    MonthlyRuns(dm()).payments(2026, 3);
    EXPECT_DOUBLE_EQ(written("Ödeme", 2).value(0).rate, 34.5);
}

TEST_P(MonthlyRunsTest, AccrualsBillTheUsedDaysAtThePaymentsRate) {
    // A 30-day month: April. The contract runs 10 April 2026 to 9 April 2027 (365 days).
    contract(1, QDate(2026, 4, 10), QDate(2027, 4, 9), 3650, 12, 10);
    // Contract 2 runs the whole of 2026 with a freeze from 20 March to 10 April.
    contract(2, QDate(2026, 1, 1), QDate(2026, 12, 31), 3650, 12, 1);
    ASSERT_TRUE(dm().DB().run("INSERT INTO KRUYELIK_DONDURMA (UYELIKID, BASLAMA, BITIS) VALUES (2, ?, ?)",
                              {QDate(2026, 3, 20), QDate(2026, 4, 10)}));
    accountRow(1, "Ödeme", QDate(2026, 4, 10), 0, 100, 1, 30);
    accountRow(1, "Ödeme", QDate(2026, 4, 20), 0, 500, 1, 32);

    const MonthlyRunResult april = MonthlyRuns(dm()).accruals(2026, 4);
    EXPECT_EQ(april.created, 2);
    const QList<Row> first = written("Gelir", 1);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].text, "21 GÜNLÜK KULLANIM");
    EXPECT_EQ(first[0].day, QDate(2026, 4, 30));
    // 3650 over 365 days is 10 a day, and 10 to 30 April is 21 days: 210.
    EXPECT_NEAR(first[0].amount, 210.0, 1e-9);
    // 100 does not cover the 210 accrued; with 500 more it is covered, at that payment's rate.
    EXPECT_DOUBLE_EQ(first[0].rate, 32.0);
    // The freeze moved the end by 22 days and leaves the 20 days after the 10th.
    QueryResult end;
    ASSERT_TRUE(dm().DB().run("SELECT FIILI_BTARIH FROM KRUYEUYELIK WHERE UUYELIKID = 2", {}, &end));
    // 12 frozen days in March and 10 in April make the 22; 31 December 2026 plus 22 days is 22
    // January 2027.
    EXPECT_EQ(QueryResult::toDateTime(end.value(0, 0)).date(), QDate(2027, 1, 22));
    const QList<Row> second = written("Gelir", 2);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].text, "20 GÜNLÜK KULLANIM");
    // Without covering payments the month-end rate applies (1 for the local currency).
    EXPECT_DOUBLE_EQ(second[0].rate, 1.0);

    // A freeze over the whole month leaves nothing to bill: the month's accrual goes.
    ASSERT_TRUE(dm().DB().run("UPDATE KRUYELIK_DONDURMA SET BASLAMA = ?, BITIS = ?",
                              {QDate(2026, 3, 20), QDate(2026, 5, 10)}));
    const MonthlyRunResult again = MonthlyRuns(dm()).accruals(2026, 4);
    // Contract 2's April row is removed and contract 1's is written again as an update.
    EXPECT_EQ(again.deleted, 1);
    EXPECT_EQ(again.updated, 1);
    EXPECT_TRUE(written("Gelir", 2).isEmpty());
    EXPECT_EQ(MonthlyRuns::accrualsDoneText(2026, 4), "2026-4 Tahakkuklar oluşturuldu");
}

TEST_P(MonthlyRunsTest, InstalmentsAreNumberedByTheMonthOfTheContract) {
    // Starting on the 15th, the contract's first three months are January, February and March.
    contract(1, QDate(2026, 1, 15), QDate(2026, 4, 14), 300, 3, 15);
    QStringList texts;
    for (int month = 1; month <= 4; ++month) {
        MonthlyRuns(dm()).payments(2026, month);
        const QList<Row> rows = written("Ödeme", 1);
        // A month whose run added a row shows that row's text; otherwise "-".
        texts.append(rows.size() == month ? rows.last().text : QStringLiteral("-"));
    }
    // The contract ends on 14 April after three instalments, so April's run writes nothing.
    EXPECT_EQ(texts, (QStringList{"1.TAKSIT ODEME", "2.TAKSIT ODEME", "3.TAKSIT ODEME", "-"}));
}

TEST_P(MonthlyRunsTest, AContractsAccrualsOverAllItsMonthsAddUpToItsAmount) {
    struct Layout {
        QDate start, end;
        double amount;
        QList<QPair<QDate, QDate>> freezes;
    };
    // The other layouts cover a freeze in the first month, two freezes each across a month's end,
    // a freeze that begins before the contract and one that runs past its end.
    const QList<Layout> layouts{
        // Ends in April right after a freeze: April bills the 17 days of 1 to 20 April not frozen.
        {QDate(2025, 4, 11), QDate(2026, 4, 10), 1000, {{QDate(2026, 3, 25), QDate(2026, 4, 3)}}},
        {QDate(2025, 5, 15), QDate(2026, 5, 14), 1234.56, {{QDate(2025, 5, 20), QDate(2025, 5, 25)}}},
        {QDate(2025, 6, 1),
         QDate(2026, 5, 31),
         999.99,
         {{QDate(2025, 8, 25), QDate(2025, 9, 5)}, {QDate(2025, 9, 25), QDate(2025, 10, 5)}}},
        {QDate(2025, 7, 10), QDate(2026, 7, 9), 777.77, {{QDate(2025, 7, 1), QDate(2025, 7, 20)}}},
        {QDate(2025, 5, 1), QDate(2026, 4, 30), 3650, {{QDate(2026, 4, 1), QDate(2026, 5, 10)}}},
    };
    for (int i = 0; i < layouts.size(); ++i) {
        contract(i + 1, layouts[i].start, layouts[i].end, layouts[i].amount, 12, 1);
        for (const auto& f : layouts[i].freezes)
            ASSERT_TRUE(
                dm().DB().run("INSERT INTO KRUYELIK_DONDURMA (UYELIKID, BASLAMA, BITIS) VALUES (?, ?, ?)",
                              {i + 1, f.first, f.second}));
    }
    // April 2025 to August 2026 covers every month of each contract, including months a freeze
    // pushes the end into.
    for (QDate month(2025, 4, 1); month <= QDate(2026, 8, 1); month = month.addMonths(1))
        MonthlyRuns(dm()).accruals(month.year(), month.month());

    // Contract 1's thirteenth row, index 12, is April 2026's, the month the layout's comment
    // counts 17 days for.
    EXPECT_EQ(written("Gelir", 1).value(12).text, "17 GÜNLÜK KULLANIM");
    for (int i = 0; i < layouts.size(); ++i) {
        double total = 0;
        for (const Row& row : written("Gelir", i + 1))
            total += row.amount;
        // Totals are compared in whole cents, 1234.56 becoming 123456, so float error below a cent
        // does not fail the test.
        EXPECT_EQ(std::llround(total * 100), std::llround(layouts[i].amount * 100)) << "contract " << i + 1;
    }
}

TEST_P(MonthlyRunsTest, ARowADeskRealisesWhileTheRunWaitsStaysRealised) {
    contract(1, QDate(2026, 1, 5), QDate(2026, 12, 4), 1200, 12, 5);
    contract(2, QDate(2026, 1, 5), QDate(2026, 12, 4), 1200, 12, 5);
    contract(3, QDate(2026, 1, 5), QDate(2026, 12, 4), 1200, 12, 5);
    ASSERT_TRUE(dm().DB().run("INSERT INTO KRUYELIK_DONDURMA (UYELIKID, BASLAMA, BITIS) VALUES (3, ?, ?)",
                              {QDate(2026, 3, 20), QDate(2026, 5, 10)}));
    // Runs April once so each contract has rows for the desk to realise.
    MonthlyRuns(dm()).payments(2026, 4);
    MonthlyRuns(dm()).accruals(2026, 4);
    // An open accrual of a month frozen since: the run would remove it.
    accountRow(3, "Gelir", QDate(2026, 4, 30), 300, 0, 0);

    ScriptedMessageService quiet;
    auto desk = openWorkstation(QStringLiteral("KASA"), &quiet);
    const QDate today(2026, 4, 6);
    // The run rewrites the month's open rows; the desk marks some of them paid meanwhile.
    const auto realisedUnderTheRun = [&](const QList<int>& ids, bool payments) {
        MonthlyRunResult result;
        QString failure;
        // realise must report every id realised.
        whileHeld(*desk, [&] { EXPECT_EQ(InvoiceTracking(*desk).realise(ids, today), ids.size()); },
                  {[&](TFSDM& ws) {
                      try {
                          result = payments ? MonthlyRuns(ws).payments(2026, 4)
                                            : MonthlyRuns(ws).accruals(2026, 4);
                      } catch (const MiravaError& e) {
                          failure = e.text();
                      }
                  }});
        EXPECT_EQ(failure, "");
        return result;
    };
    const QList<int> payment = rowIds("Ödeme", {1});
    const MonthlyRunResult payments = realisedUnderTheRun(payment, true);
    // Contract 1's realised payment is kept and the other two contracts' rows are rewritten.
    EXPECT_EQ(payments.kept, 1);
    EXPECT_EQ(payments.updated, 2);
    // These are contract 2's accrual and contract 3's hand-written one, which the run would
    // otherwise delete.
    const QList<int> accruals = rowIds("Gelir", {2, 3});
    const MonthlyRunResult accrualRun = realisedUnderTheRun(accruals, false);
    EXPECT_EQ(accrualRun.kept, 2);
    // Only contract 1's accrual is rewritten, and contract 3's row survives because it is
    // realised.
    EXPECT_EQ(accrualRun.updated, 1);
    EXPECT_EQ(accrualRun.deleted, 0);
    // All three rows are realised and carry a TAHSILAT_TARIHI.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM WHERE GERCEK = 1 AND TAHSILAT_TARIHI IS NOT NULL AND "
                    "UYEISLEMID IN (" +
                    QString::number(payment[0]) + ", " + QString::number(accruals[0]) + ", " +
                    QString::number(accruals[1]) + ")"),
              3);
}

TEST_P(MonthlyRunsTest, AFreezeAndTheAccrualOfItsMonthWaitForEachOther) {
    DbObjectInstaller installer(dm());
    // ContractDbObjects supplies the refusal whose text is kAccruedText.
    ContractDbObjects::install(installer);
    contract(1, QDate(2026, 1, 1), QDate(2026, 12, 31), 3650, 12, 1);
    contract(2, QDate(2026, 1, 1), QDate(2026, 12, 31), 3650, 12, 1);
    const QString insertFreeze = "INSERT INTO KRUYELIK_DONDURMA (UYELIKID, BASLAMA, BITIS) VALUES (?, ?, ?)";
    const QVariantList april{QDate(2026, 4, 1), QDate(2026, 4, 10)};

    // A desk saves a freeze of April while the run waits: the run bills April without its days.
    ScriptedMessageService quiet;
    auto desk = openWorkstation(QStringLiteral("KASA"), &quiet);
    QString failure;
    // The desk's freeze of 1 to 10 April for contract 1 goes through inside its open transaction.
    whileHeld(*desk, [&] { EXPECT_EQ(refusal(*desk, insertFreeze, QVariantList{1} + april), ""); },
              {[&](TFSDM& ws) {
                  try {
                      MonthlyRuns(ws).accruals(2026, 4);
                  } catch (const MiravaError& e) {
                      failure = e.text();
                  }
              }});
    EXPECT_EQ(failure, "");
    // April's run waited for the freeze: 30 days less 10 frozen leaves 20.
    EXPECT_EQ(written("Gelir", 1).value(0).text, "20 GÜNLÜK KULLANIM");

    // The run accrues May while desks save and remove freezes of May: they wait and are refused.
    ASSERT_TRUE(dm().DB().run(insertFreeze, {2, QDate(2026, 5, 21), QDate(2026, 5, 25)}));
    QString added, removed;
    // Here the run is the holder: May's accruals sit in its open transaction while one desk adds a
    // May freeze to contract 1 and another deletes contract 2's freeze.
    whileHeld(
        dm(), [&] { MonthlyRuns(dm()).accruals(2026, 5); },
        {[&](TFSDM& ws) {
             added = refusal(ws, insertFreeze, {1, QDate(2026, 5, 11), QDate(2026, 5, 20)});
         },
         [&](TFSDM& ws) { removed = refusal(ws, "DELETE FROM KRUYELIK_DONDURMA WHERE UYELIKID = 2", {}); }});
    const QString accrued = QString::fromUtf8(ContractDbObjects::kAccruedText);
    // Both desks get the same engine error text.
    EXPECT_EQ(added, accrued);
    EXPECT_EQ(removed, accrued);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYELIK_DONDURMA"), 2);
    // Contract 2's May row is its second; 31 days less the 5 frozen from 21 to 25 May leaves 26.
    EXPECT_EQ(written("Gelir", 2).value(1).text, "26 GÜNLÜK KULLANIM");
}

TEST_P(MonthlyRunsTest, DesksRunningTheSameMonthAtOnceWriteEachRowOnce) {
    for (int id = 1; id <= 20; ++id)
        contract(id, QDate(2026, 1, 1), QDate(2026, 12, 31), 1200, 12, 15);
    std::vector<std::unique_ptr<QThread>> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back(QThread::create([this, t, &failures] {
            ScriptedMessageService quiet;
            auto ws = openWorkstation(QStringLiteral("DESK%1").arg(t), &quiet);
            try {
                // Odd threads run accruals and even ones payments, so two of each run June at
                // once.
                t % 2 ? MonthlyRuns(*ws).accruals(2026, 6) : MonthlyRuns(*ws).payments(2026, 6);
            } catch (const MiravaError&) {
                ++failures;
            }
        }));
    }
    for (auto& thread : threads)
        thread->start();
    for (auto& thread : threads)
        ASSERT_TRUE(thread->wait());
    EXPECT_EQ(failures, 0);
    // One payment and one accrual per contract: no row was written twice.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM WHERE ISLEM = 'Ödeme'"), 20);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM WHERE ISLEM = 'Gelir'"), 20);
}

TEST_P(MonthlyRunsTest, TheCommandRunsBothAndSaysWhatItDid) {
    contract(1, QDate(2026, 1, 5), QDate(2026, 12, 4), 1200, 12, 5);
    // Contract 2 is in USD with no rate, so the command refuses March.
    contract(2, QDate(2026, 1, 5), QDate(2026, 12, 4), 1200, 12, 5, "USD");
    const auto monthlyRun = [this](const QStringList& args) {
        // Runs the program with the test's home and the monthly-run command, giving back its exit
        // status and output.
        return ProgramRun::mirava(QStringList{"--home", home(), "monthly-run"} + args);
    };
    const ProgramRun refused = monthlyRun({"--year", "2026", "--month", "3"});
    // Status 1, the error on stderr after a "mirava: " prefix, and nothing written.
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "mirava: USD para birimi için kur bilgisi yok\n");
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM"), 0);
    ASSERT_TRUE(dm().DB().run("UPDATE KRUYEUYELIK SET DOVIZ = 'TL' WHERE UUYELIKID = 2"));
    const ProgramRun run = monthlyRun({"--year", "2026", "--month", "3"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Without a flag both runs go, each printing its done text and its four counts.
    EXPECT_EQ(run.out, "2026-3 Tahsilatlar oluşturuldu: 2 created, 0 updated, 0 deleted, 0 realised kept\n"
                       "2026-3 Tahakkuklar oluşturuldu: 2 created, 0 updated, 0 deleted, 0 realised kept\n");
    // --accruals runs only the accruals and the flags may come in any order; both rows already
    // exist, so both count as updated.
    const ProgramRun accruals = monthlyRun({"--accruals", "--month", "3", "--year", "2026"});
    EXPECT_EQ(accruals.out,
              "2026-3 Tahakkuklar oluşturuldu: 0 created, 2 updated, 0 deleted, 0 realised kept\n");
    // A month of 13, or no month at all, gives status 2.
    EXPECT_EQ(monthlyRun({"--year", "2026", "--month", "13"}).status, 2);
    EXPECT_EQ(monthlyRun({"--year", "2026"}).status, 2);
}

MIRAVA_ON_BOTH_ENGINES(MonthlyRunsTest);

} // namespace
