/*
 * Checks the invoicing of paid membership accruals and the helpers around it. InvoiceRun::run
 * writes 'Fatura' rows for the paid part of realised accruals up to the run day, less earlier
 * invoices. It is exercised directly, from two threads at once and through the mirava command.
 * InvoiceTracking realises rows, clips a period to its starting month and guards edits of an
 * attached set. MemberAccountRows looks up fixed rates and supplies the account columns. SetUp
 * creates the tables and three members; add() writes UYEISLEM rows and invoices() reads the
 * invoices a run wrote.
 */
#include "account/InvoiceRun.h"
#include "account/InvoiceTracking.h"
#include "account/MemberAccountRows.h"
#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "foundation/MiravaError.h"
#include "support/DbTest.h"
#include "support/ProgramRun.h"

#include <QThread>

using namespace mirava;
using namespace mirava::test;

namespace {

// Every row add() writes is dated relative to this day.
const QDate kRunDay(2025, 4, 30);

// Describes one UYEISLEM row to insert. realised goes to GERCEK and rate to KUR. dayOffset dates
// the row that many days from kRunDay, five days before unless set.
struct InvoiceInput {
    int contract;
    int member;
    const char* kind;
    QVariant charged;  // GELIR
    QVariant paid;     // TAHSILAT
    QVariant invoiced; // FATURALANAN
    int realised;
    QVariant rate{};
    int dayOffset = -5;
};

class InvoiceRunTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYEISLEM", "UYEKART", "SAYACLAR", "KRUYEUYELIK", "UYELIKTIP", "DOVIZISL"}));
        // Member 1 has AKTIF 'A', member 2 a NULL AKTIF and member 3 'P'. In the first test only
        // member 3's contract is skipped for its status, so a NULL status still gets invoiced.
        for (const auto& [id, status] :
             {std::pair{1, QVariant("A")}, std::pair{2, QVariant()}, std::pair{3, QVariant("P")}})
            ASSERT_TRUE(
                dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, AKTIF) VALUES (?, 'Üye', ?, ?)",
                              {id, QString::number(id), status}));
    }
    // Rows are stamped at 10:00 on their day, so an offset of 0 still falls on the run day.
    void add(const InvoiceInput& r) {
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYEISLEM (UYELIKID, UYEID, ISLEM, GELIR, TAHSILAT, FATURALANAN, GERCEK, KUR, TARIH) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {r.contract, r.member, QString::fromUtf8(r.kind), r.charged, r.paid, r.invoiced, r.realised,
             r.rate, kRunDay.addDays(r.dayOffset).startOfDay().addSecs(10 * 3600)}));
    }
    // Seeded 'Fatura' rows carry no ACIKLAMA, so this returns only the rows a run wrote, in
    // contract order.
    QueryResult invoices() {
        QueryResult rows;
        EXPECT_TRUE(
            dm().DB().run("SELECT UYELIKID, UYEID, EVRAKNO, ACIKLAMA, FATURALANAN, KUR, GERCEK, GELIR, "
                          "TAHSILAT, TARIH FROM UYEISLEM WHERE ISLEM = 'Fatura' AND ACIKLAMA IS NOT NULL "
                          "ORDER BY UYELIKID",
                          {}, &rows));
        return rows;
    }
};

TEST_P(InvoiceRunTest, InvoicesWhatWasPaidOfTheRealisedAccrualsLessEarlierInvoices) {
    const QVariant none;
    // Contract 10: accrued 300, paid 200, invoiced 150 → 50. Contract 11: paid 400 of 300 → 150 more
    // than the invoiced 150. Contract 12: only unrealised rows. Contract 13: a passive member.
    // Contract 14: a foreign currency, accrued 100 at 30 and paid 80 at 32.
    for (const InvoiceInput& r : {
             InvoiceInput{10, 1, "Gelir", 300.0, none, none, 1},
             InvoiceInput{10, 1, "Ödeme", none, 200.0, none, 1},
             InvoiceInput{10, 1, "Fatura", 0.0, 0.0, 150.0, 1},
             InvoiceInput{11, 2, "Gelir", 300.0, none, none, 1},
             InvoiceInput{11, 2, "Ödeme", none, 400.0, none, 1},
             InvoiceInput{11, 2, "Fatura", 0.0, 0.0, 150.0, 1, none, -40},
             InvoiceInput{12, 1, "Gelir", 500.0, none, none, 0},
             InvoiceInput{12, 1, "Ödeme", none, 500.0, none, 1},
             InvoiceInput{13, 3, "Gelir", 300.0, none, none, 1},
             InvoiceInput{13, 3, "Ödeme", none, 300.0, none, 1},
             InvoiceInput{14, 2, "Gelir", 100.0, none, none, 1, 30.0},
             InvoiceInput{14, 2, "Ödeme", none, 80.0, none, 1, 32.0},
             InvoiceInput{15, 1, "Gelir", 90.0, none, none, 1, none, 1},
             InvoiceInput{15, 1, "Ödeme", none, 90.0, none, 1, none, 1},
         })
        add(r);
    // Contract 10 gives the paid 200 of its 300 accrual less 150 already invoiced, which is 50.
    // Contract 11 gives 300, capped at the accrual, less 150, which is 150. Contract 12's accrual
    // is unrealised, contract 13 belongs to passive member 3, and contract 15 is dated a day after
    // the run day, so these three write nothing.
    const int written = InvoiceRun(dm()).run(kRunDay, "Nisan Üyelik");
    EXPECT_EQ(written, 3);
    const QueryResult rows = invoices();
    ASSERT_EQ(rows.rowCount(), 3);
    const struct {
        int contract, member;
        double invoiced, rate;
    } expected[] = {{10, 1, 50, 1}, {11, 2, 150, 1}, {14, 2, 80, 2560.0 / 80}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(expected[r].contract);
        EXPECT_EQ(rows.value(r, "UYELIKID").toInt(), expected[r].contract);
        EXPECT_EQ(rows.value(r, "UYEID").toInt(), expected[r].member);
        // The document number is the member id as text.
        EXPECT_EQ(rows.value(r, "EVRAKNO").toString(), QString::number(expected[r].member));
        EXPECT_NEAR(rows.value(r, "FATURALANAN").toDouble(), expected[r].invoiced, 1e-9);
        EXPECT_NEAR(rows.value(r, "KUR").toDouble(), expected[r].rate, 1e-9);
        EXPECT_EQ(rows.value(r, "ACIKLAMA").toString(), "Nisan Üyelik");
        EXPECT_EQ(rows.value(r, "GERCEK").toInt(), 1);
        EXPECT_EQ(QueryResult::toDateTime(rows.value(r, "TARIH")).date(), kRunDay);
    }
    EXPECT_EQ(InvoiceRun(dm()).run(kRunDay, "tekrar"), 0) << "a second run finds everything invoiced";
}

TEST_P(InvoiceRunTest, TextsFollowTheDayAndTheCount) {
    // The day appears in dd.MM.yyyy form inside a fixed question.
    EXPECT_EQ(
        InvoiceRun::question(kRunDay),
        "30.04.2025 Tarihi itibarıyla ödemesi yapılmış tüm tahakkuklar faturalanacaktır ; Emin misiniz ?");
    EXPECT_EQ(InvoiceRun::doneText(3), "3 Adet Fatura Hazırladı Faturanosunu Vererek yazdırabilirsiniz.");
    EXPECT_EQ(InvoiceRun(dm()).proposedDescription(), "Aylık Üyelik Bedeli");
}

// Two desks starting the run in the same second must not invoice one payment twice.
TEST_P(InvoiceRunTest, TwoDesksRunningAtOnceInvoiceEachPaymentOnce) {
    // Forty contracts alternate between members 1 and 2, and each is accrued and paid 100 in full.
    // Together the two runs must therefore write exactly 40 invoices.
    for (int contract = 20; contract < 60; ++contract) {
        add({contract, 1 + contract % 2, "Gelir", 100.0, QVariant(), QVariant(), 1});
        add({contract, 1 + contract % 2, "Ödeme", QVariant(), 100.0, QVariant(), 1});
    }
    // -1 marks a thread that never stored its count.
    int written[2] = {-1, -1};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 2; ++t) {
        // Each thread opens its own workstation with a silent message service, so the two runs
        // share only the database.
        threads.emplace_back(QThread::create([this, t, &written] {
            ScriptedMessageService quiet;
            auto desk = openWorkstation(QStringLiteral("FATURA%1").arg(t), &quiet);
            written[t] = InvoiceRun(*desk).run(kRunDay, "aynı anda");
        }));
    }
    // Every thread is created before any starts, so the two runs overlap as closely as possible.
    for (auto& thread : threads)
        thread->start();
    for (auto& thread : threads)
        ASSERT_TRUE(thread->wait());
    // Both the reported counts and the table come to 40, so no payment was invoiced by both desks.
    EXPECT_EQ(written[0] + written[1], 40);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM WHERE ISLEM = 'Fatura'"), 40);
}

TEST_P(InvoiceRunTest, CommandInvoicesUpToTheDayAndRefusesABadDate) {
    add({10, 1, "Gelir", 120.0, QVariant(), QVariant(), 1});
    add({10, 1, "Ödeme", QVariant(), 120.0, QVariant(), 1});
    // Runs the program against the fixture's home directory with the invoice-run command and the
    // given arguments.
    const auto invoiceRun = [this](const QStringList& args) {
        return ProgramRun::mirava(QStringList{"--home", home(), "invoice-run"} + args);
    };
    // A day in dd.MM.yyyy form is refused with exit status 2 and writes no row; the accepted form
    // is yyyy-MM-dd.
    const ProgramRun bad = invoiceRun({"--date", "30.04.2025"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM WHERE ISLEM = 'Fatura'"), 0);
    const ProgramRun run = invoiceRun({"--date", "2025-04-30", "--description", "Nisan"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "1 Adet Fatura Hazırladı Faturanosunu Vererek yazdırabilirsiniz.\n");
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM WHERE ISLEM = 'Fatura' AND ACIKLAMA = 'Nisan'"), 1);
    // Without --description the second run still exits with 0 and only reports that nothing is
    // left to invoice.
    const ProgramRun again = invoiceRun({"--date", "2025-04-30"});
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, "Faturalanacak Kayıt Bulunamadı.\n");
}

TEST_P(InvoiceRunTest, RealisingMarksOnlyRowsNotYetRealised) {
    // Row 1 is unrealised, row 2 is realised, and the third insert leaves GERCEK unset.
    add({10, 1, "Ödeme", QVariant(), 100.0, QVariant(), 0});
    add({10, 1, "Ödeme", QVariant(), 100.0, QVariant(), 1});
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYEISLEM (UYEID, ISLEM, TAHSILAT) VALUES (1, 'Ödeme', 50)"));
    InvoiceTracking tracking(dm());
    EXPECT_EQ(tracking.realise({1, 2, 3}, kRunDay), 2) << "the unrealised and the never-flagged row";
    // A second call finds every row realised and changes nothing.
    EXPECT_EQ(tracking.realise({1, 2, 3}, kRunDay), 0);
    EXPECT_EQ(InvoiceTracking::nothingRealisedText(), "Kayıt Bulunamadı.");
    // Only the two rows realised here gain a payment date. Row 2 was already realised and keeps an
    // empty TAHSILAT_TARIHI, so two rows match.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM WHERE GERCEK = 1 AND TAHSILAT_TARIHI IS NOT NULL"), 2);
}

TEST_P(InvoiceRunTest, PeriodEndsInTheMonthOfItsStart) {
    const struct {
        QDate first, last, expected;
    } cases[] = {
        {{2025, 4, 3}, {2025, 4, 20}, {2025, 4, 20}},
        {{2025, 4, 3}, {2025, 6, 20}, {2025, 4, 30}},
        {{2024, 2, 10}, {2025, 2, 11}, {2024, 2, 29}},
    };
    // periodLast keeps the last day unless it lies past the start's month, in which case it
    // returns that month's end; a leap February ends on the 29th.
    for (const auto& c : cases)
        EXPECT_EQ(InvoiceTracking::periodLast(c.first, c.last), c.expected)
            << c.first.toString().toStdString();
}

TEST_P(InvoiceRunTest, TrackedRowsTakeThePayerAndKeepRealisedRows) {
    // Contract 10 belongs to member 1 but is billed to member 2 through FATURA_UYEID.
    ASSERT_TRUE(dm().DB().run("INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, FATURA_UYEID, SOZLESMENO, AKTIF) "
                              "VALUES (10, 1, 2, 'S-10', 1)"));
    TDDSet rows(dm().DB());
    rows.eTableName = "UYEISLEM";
    rows.eFilter = " 1=1 ";
    InvoiceTracking::Tab tab = InvoiceTracking::Tab::All;
    InvoiceTracking tracking(dm());
    // The tab and the day are read through these lambdas, so changing tab later changes what
    // append() does without attaching again.
    tracking.attach(
        rows, [&tab] { return tab; }, [] { return kRunDay; });
    ASSERT_TRUE(rows.open()) << rows.lastError().toStdString();
    EXPECT_THROW(rows.append(), MiravaError) << "nothing is added on \"Hepsi\"";

    tab = InvoiceTracking::Tab::Payment;
    // On the payment tab, append() presets ISLEM.
    ASSERT_TRUE(rows.append());
    EXPECT_EQ(rows.value("ISLEM").toString(), "Ödeme");
    rows.setValue("TAHSILAT", 75.0);
    EXPECT_THROW(rows.post(), MiravaError) << "a row needs its contract";
    rows.setValue("UYELIKID", 10);
    rows.setValue("DOVIZ", "TL");
    rows.setValue("GERCEK", 1);
    // Setting GERCEK to 1 fills TAHSILAT_TARIHI at once from the day lambda, before any post.
    EXPECT_EQ(QueryResult::toDateTime(rows.value("TAHSILAT_TARIHI")).date(), kRunDay);
    ASSERT_TRUE(rows.post()) << rows.lastError().toStdString();
    EXPECT_EQ(rows.value("UYEID").toInt(), 2) << "the contract's payer";
    // A try block is used so the error text can be checked, which EXPECT_THROW cannot do.
    try {
        rows.deleteRecord();
        FAIL() << "a realised row was deleted";
    } catch (const MiravaError& e) {
        EXPECT_EQ(e.text(), "Gerçekleşmiş işlemleri silemezsiniz!");
    }
    // Clearing GERCEK also clears the payment date and lifts the delete guard.
    rows.setValue("GERCEK", 0);
    ASSERT_TRUE(rows.post());
    EXPECT_TRUE(rows.value("TAHSILAT_TARIHI").isNull()) << "an unrealised row has no payment date";
    EXPECT_TRUE(rows.deleteRecord());

    QueryResult choice;
    // The choice lists the payer's id and a label built from the contract number and the holder's
    // name.
    ASSERT_TRUE(dm().DB().run(InvoiceTracking::contractChoiceSql(), {}, &choice));
    ASSERT_EQ(choice.rowCount(), 1);
    EXPECT_EQ(choice.value(0, "UYEID").toInt(), 2);
    EXPECT_EQ(choice.value(0, "SOZLESME").toString(), "Söz:S-10 -  (Üye 1) ");
}

TEST_P(InvoiceRunTest, FixedRateTakesTheNewestRateOnOrBeforeTheRowsDay) {
    // Three EUR rates are seeded, and the newest has an empty KUR3.
    for (const auto& [day, rate] :
         {std::pair{QDate(2025, 4, 1), QVariant(30.0)}, std::pair{QDate(2025, 4, 10), QVariant(31.5)},
          std::pair{QDate(2025, 4, 20), QVariant()}})
        ASSERT_TRUE(dm().DB().run("INSERT INTO DOVIZISL (KODU, TARIH, KUR3) VALUES ('EUR', ?, ?)",
                                  {day.startOfDay(), rate}));
    MemberAccountRows account(dm());
    EXPECT_DOUBLE_EQ(account.fixedRate("EUR", {2025, 4, 10}), 31.5) << "a rate of the day itself counts";
    EXPECT_DOUBLE_EQ(account.fixedRate("EUR", {2025, 4, 5}), 30.0);
    EXPECT_DOUBLE_EQ(account.fixedRate("EUR", {2025, 4, 25}), 1.0) << "an empty rate is 1";
    EXPECT_DOUBLE_EQ(account.fixedRate("USD", {2025, 4, 25}), 1.0);

    TDDSet rows(dm().DB());
    rows.eTableName = "UYEISLEM";
    rows.eFilter = MemberAccountRows::memberCondition(1);
    // The set is attached with EUR as its currency, so a posted row with SABITKUR looks up the EUR
    // rate for its TARIH.
    account.attach(rows, [] { return QStringLiteral("EUR"); });
    ASSERT_TRUE(rows.open());
    ASSERT_TRUE(rows.append());
    rows.setValue("UYEID", 1);
    rows.setValue("TARIH", QDate(2025, 4, 25).startOfDay());
    rows.setValue("SABITKUR", 1);
    ASSERT_TRUE(rows.post()) << rows.lastError().toStdString();
    // On that day the newest rate is empty, so KUR falls back to 1 and one info message is shown.
    EXPECT_DOUBLE_EQ(rows.value("KUR").toDouble(), 1.0);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info),
              QStringList{MemberAccountRows::missingRateText()});

    // Accruals stay off the page; a realised payment lowers the balance, a planned one raises it.
    add({10, 1, "Gelir", 300.0, QVariant(), QVariant(), 1});
    add({10, 1, "Ödeme", QVariant(), 40.0, QVariant(), 1});
    add({10, 1, "Ödeme", QVariant(), 25.0, QVariant(), 0});
    QueryResult shown;
    // columns() is wrapped in a subquery so the outer query can filter and sort by its computed
    // ISLEM and ETKI; rows without a computed ISLEM drop out.
    ASSERT_TRUE(dm().DB().run("SELECT ISLEM, ETKI FROM (SELECT " + MemberAccountRows::columns() +
                                  " FROM UYEISLEM WHERE " + MemberAccountRows::memberCondition(1) +
                                  ") R WHERE ISLEM IS NOT NULL ORDER BY ETKI",
                              {}, &shown));
    ASSERT_EQ(shown.rowCount(), 2);
    EXPECT_DOUBLE_EQ(shown.value(0, "ETKI").toDouble(), -40);
    // The realised 40 shows as -40 and the planned 25 as +25.
    EXPECT_DOUBLE_EQ(shown.value(1, "ETKI").toDouble(), 25);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(InvoiceRunTest);
