#include "members/MonthlyRuns.h"
#include "currency/CurrencyDbObjects.h"
#include "data/DbObjectInstaller.h"
#include "foundation/MiravaError.h"
#include "support/DbTest.h"
#include "support/ProgramRun.h"

#include <QThread>

using namespace mirava;
using namespace mirava::test;

namespace {

TEST(MonthlyRunsBillableDaysTest, FreezesAndTheContractsEdgesDecideTheBilledDays) {
    const QDate first(2026, 4, 1), last(2026, 4, 30);
    const QDate before(2026, 1, 1), after(2026, 12, 31);
    struct Case {
        const char* what;
        QDate start, end, freezeStart, freezeEnd;
        int frozenInContract;
        int days;
    };
    const Case cases[] = {
        {"whole month", before, after, {}, {}, 0, 30},
        {"starts on the 10th", QDate(2026, 4, 10), after, {}, {}, 0, 21},
        {"ends on the 20th", before, QDate(2026, 4, 20), {}, {}, 0, 20},
        {"frozen through the month", before, after, QDate(2026, 3, 20), QDate(2026, 5, 5), 30, 0},
        {"frozen from the first on", before, after, first, QDate(2026, 5, 5), 30, 0},
        {"frozen up to the last day", before, after, QDate(2026, 3, 20), last, 30, 0},
        {"freeze ends on the 10th", before, after, QDate(2026, 3, 20), QDate(2026, 4, 10), 10, 20},
        {"freeze starts on the 21st", before, after, QDate(2026, 4, 21), QDate(2026, 5, 10), 10, 20},
        {"freeze inside the month", before, after, QDate(2026, 4, 11), QDate(2026, 4, 20), 10, 20},
        {"contract starts in a frozen month", QDate(2026, 4, 10), after, QDate(2026, 3, 20),
         QDate(2026, 5, 5), 21, 0},
        {"contract ends inside a freeze", before, QDate(2026, 4, 25), QDate(2026, 4, 21), QDate(2026, 5, 5),
         5, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonthlyRuns::billableDays(first, last, c.start, c.end, c.freezeStart, c.freezeEnd,
                                            c.frozenInContract),
                  c.days)
            << c.what;
}

class MonthlyRunsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"KRUYEUYELIK", "KRUYELIK_DONDURMA", "UYEISLEM", "DOVIZISL", "SAYACLAR"}));
        DbObjectInstaller installer(dm());
        CurrencyDbObjects::install(installer);
    }

    // A contract in TL unless told; its payer is the holder unless told.
    void contract(int id, const QDate& start, const QDate& end, double amount, int instalments,
                  const QVariant& dueDay = {}, const QString& currency = "TL", const QVariant& payer = {}) {
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, UTIPID, SOZLESMENO, SOZLESMETARIHI, "
            "BTARIH, STARIH, FIILI_BTARIH, TUTAR, TAKSIT, ODEME_GUNU, DOVIZ, KUR, FATURA_UYEID, "
            "AKTIF) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 1)",
            {id, 100 + id, QString::number(10000 + id), start, start, end, end, amount, instalments, dueDay,
             currency, payer}));
    }
    void accountRow(int contract, const QString& kind, const QDate& day, double income, double paid,
                    int realised, double rate = 1) {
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
    contract(1, QDate(2026, 1, 15), QDate(2027, 1, 14), 1200, 12, 31);
    contract(2, QDate(2026, 4, 10), QDate(2026, 5, 9), 500, 1, {}, "TL", 77);
    contract(3, QDate(2025, 4, 1), QDate(2026, 3, 31), 900, 3);
    accountRow(1, "Ödeme", QDate(2026, 3, 31), 0, 1100, 1);

    const MonthlyRunResult april = MonthlyRuns(dm()).payments(2026, 4);
    EXPECT_EQ(april.created, 2);
    const QList<Row> first = written("Ödeme", 1);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].day, QDate(2026, 4, 30));
    EXPECT_EQ(first[0].text, "3.TAKSIT ODEME");
    EXPECT_DOUBLE_EQ(first[0].amount, 100.0);
    EXPECT_EQ(first[0].member, 101);
    const QList<Row> second = written("Ödeme", 2);
    ASSERT_EQ(second.size(), 1);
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
    ASSERT_TRUE(dm().DB().run("UPDATE KRUYEUYELIK SET TUTAR = 2400, ODEME_GUNU = 8 WHERE UUYELIKID = 1"));
    ASSERT_TRUE(dm().DB().run("UPDATE UYEISLEM SET GERCEK = 1 WHERE UYELIKID = 2"));
    // A rewritten row is paid so far itself: the second run sees its 100 as paid.
    const MonthlyRunResult again = MonthlyRuns(dm()).payments(2026, 2);
    EXPECT_EQ(again.updated, 1);
    EXPECT_EQ(again.kept, 1);
    EXPECT_EQ(again.created, 0);
    const QList<Row> rewritten = written("Ödeme", 1);
    ASSERT_EQ(rewritten.size(), 1);
    EXPECT_EQ(rewritten[0].day, QDate(2026, 2, 8));
    EXPECT_DOUBLE_EQ(rewritten[0].amount, 200.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM WHERE UYELIKID = 2 AND TAHSILAT = 100 AND GERCEK = 1"), 1);
}

TEST_P(MonthlyRunsTest, AMissingMonthEndRateStopsTheRunAndChangesNothing) {
    contract(1, QDate(2026, 1, 5), QDate(2026, 12, 4), 1200, 12, 5);
    contract(2, QDate(2026, 1, 5), QDate(2026, 12, 4), 1200, 12, 5, "USD");
    ASSERT_TRUE(dm().DB().run("INSERT INTO KRUYELIK_DONDURMA (UYELIKID, BASLAMA, BITIS) VALUES (1, ?, ?)",
                              {QDate(2026, 2, 1), QDate(2026, 2, 10)}));
    accountRow(1, "Ödeme", QDate(2026, 1, 5), 0, 100, 0);
    const QString before = accountSnapshot();
    for (const bool payments : {true, false}) {
        try {
            payments ? MonthlyRuns(dm()).payments(2026, 3) : MonthlyRuns(dm()).accruals(2026, 3);
            FAIL() << "ran without a rate";
        } catch (const MiravaError& e) {
            EXPECT_EQ(e.text(), "USD para birimi için kur bilgisi yok");
        }
        EXPECT_EQ(accountSnapshot(), before);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYEUYELIK WHERE FIILI_BTARIH = STARIH"), 2);

    // With the rate of the month's end the run goes through and records it.
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2, KUR3, KUR4) VALUES (?, 'USD', 1, 1, "
                      "34.5, 1)",
                      {QDate(2026, 3, 20)}));
    MonthlyRuns(dm()).payments(2026, 3);
    EXPECT_DOUBLE_EQ(written("Ödeme", 2).value(0).rate, 34.5);
}

TEST_P(MonthlyRunsTest, AccrualsBillTheUsedDaysAtThePaymentsRate) {
    // A 30-day month: April. The contract runs 10 April 2026 to 9 April 2027 (365 days).
    contract(1, QDate(2026, 4, 10), QDate(2027, 4, 9), 3650, 12, 10);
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
    EXPECT_NEAR(first[0].amount, 210.0, 1e-9);
    // 100 does not cover the 210 accrued; with 500 more it is covered, at that payment's rate.
    EXPECT_DOUBLE_EQ(first[0].rate, 32.0);
    // The freeze moved the end by 22 days and leaves the 20 days after the 10th.
    QueryResult end;
    ASSERT_TRUE(dm().DB().run("SELECT FIILI_BTARIH FROM KRUYEUYELIK WHERE UUYELIKID = 2", {}, &end));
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
    EXPECT_EQ(again.deleted, 1);
    EXPECT_EQ(again.updated, 1);
    EXPECT_TRUE(written("Gelir", 2).isEmpty());
    EXPECT_EQ(MonthlyRuns::accrualsDoneText(2026, 4), "2026-4 Tahakkuklar oluşturuldu");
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
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM WHERE ISLEM = 'Ödeme'"), 20);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM WHERE ISLEM = 'Gelir'"), 20);
}

TEST_P(MonthlyRunsTest, TheCommandRunsBothAndSaysWhatItDid) {
    contract(1, QDate(2026, 1, 5), QDate(2026, 12, 4), 1200, 12, 5);
    contract(2, QDate(2026, 1, 5), QDate(2026, 12, 4), 1200, 12, 5, "USD");
    const auto monthlyRun = [this](const QStringList& args) {
        return ProgramRun::mirava(QStringList{"--home", home(), "monthly-run"} + args);
    };
    const ProgramRun refused = monthlyRun({"--year", "2026", "--month", "3"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "mirava: USD para birimi için kur bilgisi yok\n");
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM"), 0);
    ASSERT_TRUE(dm().DB().run("UPDATE KRUYEUYELIK SET DOVIZ = 'TL' WHERE UUYELIKID = 2"));
    const ProgramRun run = monthlyRun({"--year", "2026", "--month", "3"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "2026-3 Tahsilatlar oluşturuldu: 2 created, 0 updated, 0 deleted, 0 realised kept\n"
                       "2026-3 Tahakkuklar oluşturuldu: 2 created, 0 updated, 0 deleted, 0 realised kept\n");
    const ProgramRun accruals = monthlyRun({"--accruals", "--month", "3", "--year", "2026"});
    EXPECT_EQ(accruals.out,
              "2026-3 Tahakkuklar oluşturuldu: 0 created, 2 updated, 0 deleted, 0 realised kept\n");
    EXPECT_EQ(monthlyRun({"--year", "2026", "--month", "13"}).status, 2);
    EXPECT_EQ(monthlyRun({"--year", "2026"}).status, 2);
}

MIRAVA_ON_BOTH_ENGINES(MonthlyRunsTest);

} // namespace
