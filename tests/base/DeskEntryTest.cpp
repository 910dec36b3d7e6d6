/*
 * Tests DeskEntry, which enters a member's sale, expense or payment and writes it to UYEISLEM. The
 * fixture creates the account tables, two priced transactions of types GELIR and GIDER, two
 * TAHSILAT payment kinds, and member 7 with card 0007 and key 44. A row comes from newRow, is
 * checked by refusal, gets its stored signs from signedForSaving and is written by save, which
 * adds a payment row when a payment is chosen. post saves a row, prints its invoice and returns a
 * fresh row. The last test also reads the visit list view installed by AccountDbObjects.
 */
#include "account/DeskEntry.h"
#include "account/AccountDbObjects.h"
#include "data/DbObjectInstaller.h"
#include "data/QueryResult.h"
#include "foundation/MiravaError.h"
#include "support/DbTest.h"
#include "support/RecordingReportOutput.h"
#include "support/RefusedAccountRows.h"

#include <optional>

using namespace mirava;
using namespace mirava::test;

namespace {

// A fixed day for new rows and visits, so date-dependent results do not follow the clock.
const QDate kDeskDay(2025, 5, 20);

class DeskEntryTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYEISLEM", "ISLEMTIP", "UYEKART", "SAYACLAR", "KRUYEISLEM"}));
        for (const auto& [name, type, price] :
             {std::tuple{"MASAJ", "GELIR", QVariant(250.0)}, std::tuple{"TAMIR", "GIDER", QVariant(100.0)},
              std::tuple{"NAKIT", "TAHSILAT", QVariant()}, std::tuple{"KK", "TAHSILAT", QVariant()}})
            ASSERT_TRUE(dm().DB().run("INSERT INTO ISLEMTIP (ISLEMADI, TIPI, FIYAT) VALUES (?, ?, ?)",
                                      {QString::fromUtf8(name), QString::fromUtf8(type), price}));
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, ANAHTARNO) VALUES "
                                  "(7, 'Ayşe', 'Kaya', '0007', '44')"));
    }

    // Builds a row for member 7 through a new DeskEntry. Each call draws a slip number from
    // newRow, so successive rows get different document numbers.
    DeskEntryRow sale(const char* transaction, double amount, const char* payment) {
        DeskEntry desk(dm());
        DeskEntryRow row = desk.newRow(kDeskDay);
        row.memberId = 7;
        row.transaction = QString::fromUtf8(transaction);
        row.amount = amount;
        row.payment = QString::fromUtf8(payment);
        return row;
    }

    // Reads back the written rows in insertion order by UYEISLEMID, with the columns the tests
    // compare.
    QueryResult rows() {
        QueryResult result;
        EXPECT_TRUE(dm().DB().run("SELECT UYEID, EVRAKNO, ACIKLAMA, ISLEM, GELIR, TAHSILAT, GERCEK, BONUS "
                                  "FROM UYEISLEM ORDER BY UYEISLEMID",
                                  {}, &result));
        return result;
    }
};

TEST_P(DeskEntryTest, SaleWithCashWritesTheSaleAndItsPaymentAndSettlesTheBalance) {
    DeskEntry desk(dm());
    DeskEntryRow row = sale("MASAJ", 250, "NAKIT");
    EXPECT_EQ(row.documentNo, "1");
    EXPECT_EQ(desk.newRow(kDeskDay).documentNo, "2") << "every new row draws the next slip number";
    ASSERT_TRUE(desk.refusal(row).isEmpty());
    // save returns a positive value when the rows are written.
    EXPECT_GT(desk.save(desk.signedForSaving(row)), 0);

    const QueryResult written = rows();
    ASSERT_EQ(written.rowCount(), 2);
    EXPECT_EQ(written.value(0, "ISLEM").toString(), "MASAJ");
    EXPECT_DOUBLE_EQ(written.value(0, "GELIR").toDouble(), 250);
    EXPECT_TRUE(written.value(0, "TAHSILAT").isNull());
    EXPECT_EQ(written.value(1, "ISLEM").toString(), "NAKIT");
    EXPECT_DOUBLE_EQ(written.value(1, "GELIR").toDouble(), 0);
    EXPECT_DOUBLE_EQ(written.value(1, "TAHSILAT").toDouble(), 250);
    // The payment row has GELIR 0, the paid amount in TAHSILAT, the sale's slip number and a
    // description built from the slip number and the transaction name. With 250 sold and 250 paid,
    // the balance text shows zero.
    EXPECT_EQ(written.value(1, "ACIKLAMA").toString(), "1 NOLU MASAJ OTOMATIK ODEMESİ");
    EXPECT_EQ(written.value(1, "EVRAKNO").toString(), "1");
    EXPECT_EQ(desk.balanceText(7), "Bakiye Borç : 0,00");
}

TEST_P(DeskEntryTest, ExpenseIsStoredNegativeAndNeedsNoMember) {
    DeskEntry desk(dm());
    // TAMIR is a GIDER type, so signedForSaving stores its 100 as -100. With payment YAPILMADI no
    // second row is written, and member 0 is saved as a NULL UYEID.
    DeskEntryRow row = sale("TAMIR", 100, "YAPILMADI");
    row.memberId = 0;
    EXPECT_TRUE(desk.refusal(row).isEmpty());
    desk.save(desk.signedForSaving(row));
    const QueryResult written = rows();
    ASSERT_EQ(written.rowCount(), 1) << "no payment row without a payment";
    EXPECT_DOUBLE_EQ(written.value(0, "GELIR").toDouble(), -100);
    EXPECT_TRUE(written.value(0, "UYEID").isNull());
    EXPECT_DOUBLE_EQ(desk.signedForSaving(desk.signedForSaving(row)).amount, -100)
        << "signing twice keeps it";
}

// The bonus is the amount's share at the setting: a sale earns it, an expense or a refund takes it back.
TEST_P(DeskEntryTest, BonusTakesTheSignOfTheStoredAmount) {
    DeskEntry desk(dm());
    const struct {
        const char* why;
        const char* transaction;
        double entered;
        double stored;
        double bonus;
    } cases[] = {
        {"a sale earns", "MASAJ", 200, 200, 2},
        {"an expense takes back", "TAMIR", 100, -100, -1},
        {"an expense entered negative", "TAMIR", -100, -100, -1},
        {"a sale given back", "MASAJ", -50, -50, -0.5},
    };
    // At the default 1 percent, 200 earns 2. The expense typed as 100 gets bonus 1 while typing
    // but is stored as -100 with bonus -1, and -50 gives -0.5. The running total then goes 2, 1,
    // 0, -0.5.
    double earned = 0;
    for (const auto& c : cases) {
        DeskEntryRow row = sale(c.transaction, c.entered, "YAPILMADI");
        row.bonus = desk.bonusFor(row.amount); // as the screen fills it in while the amount is typed
        const DeskEntryRow saved = desk.signedForSaving(row);
        EXPECT_DOUBLE_EQ(saved.amount, c.stored) << c.why;
        EXPECT_DOUBLE_EQ(saved.bonus, c.bonus) << c.why;
        desk.save(saved);
        earned += c.bonus;
        EXPECT_DOUBLE_EQ(desk.earnedBonus(7), earned) << c.why;
    }
    QueryResult stored;
    // A row whose GELIR and BONUS have opposite signs has a negative product; no such row may
    // exist.
    ASSERT_TRUE(dm().DB().run("SELECT COUNT(*) FROM UYEISLEM WHERE GELIR * BONUS < 0", {}, &stored));
    EXPECT_EQ(stored.value(0, 0).toInt(), 0) << "no row's bonus has the other sign than its amount";
}

TEST_P(DeskEntryTest, ChecksStopAtTheFirstFailureInTheirOrder) {
    DeskEntry desk(dm());
    // Each case starts from a valid cash sale and breaks one or two things, so the expected
    // message shows which check comes first. With both member and amount missing, the member
    // message wins; the last case passes with an empty text.
    const auto changed = [this](const std::function<void(DeskEntryRow&)>& change) {
        DeskEntryRow row = sale("MASAJ", 250, "NAKIT");
        change(row);
        return row;
    };
    const struct {
        const char* why;
        DeskEntryRow row;
        const char* message;
    } cases[] = {
        {"no member, no amount", changed([](DeskEntryRow& r) { r.memberId = 0, r.amount = 0; }),
         "Lütfen Üyeyi Seçiniz"},
        {"no amount, no transaction", changed([](DeskEntryRow& r) { r.amount = 0, r.transaction.clear(); }),
         "Lütfen Tutarı Yazınız"},
        {"payment only without a payment",
         changed([](DeskEntryRow& r) { r.paymentOnly = true, r.payment = DeskEntry::notPaid(); }),
         "Lütfen Ödemeyi Seçiniz"},
        {"a sale without its transaction", changed([](DeskEntryRow& r) { r.transaction.clear(); }),
         "Sadece Ödeme Değilse Lütfen İşlemi Seçiniz"},
        {"card payment not realised", changed([](DeskEntryRow& r) { r.payment = "KK", r.realised = false; }),
         "KK İşlemini bu şekilde kaydedemezsiniz !"},
        {"a payment alone needs no transaction",
         changed([](DeskEntryRow& r) { r.paymentOnly = true, r.transaction.clear(); }), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desk.refusal(c.row), QString::fromUtf8(c.message)) << c.why;
}

TEST_P(DeskEntryTest, ListsPricesBonusAndMemberLookups) {
    DeskEntry desk(dm());
    // The unpaid choice YAPILMADI comes first, followed by the TAHSILAT kinds. The sale list holds
    // the GELIR and GIDER transactions, and an unknown name's price is 0.
    EXPECT_EQ(desk.paymentKinds(), QStringList({"YAPILMADI", "KK", "NAKIT"}));
    EXPECT_EQ(desk.saleTransactions(), QStringList({"MASAJ", "TAMIR"}));
    EXPECT_DOUBLE_EQ(desk.priceOf("MASAJ"), 250);
    EXPECT_DOUBLE_EQ(desk.priceOf("YOK"), 0);
    EXPECT_DOUBLE_EQ(desk.bonusFor(200), 2) << "1 percent by default";
    ASSERT_TRUE(dm().params().WriteParam("Bonus", "Bonus Kazanma Yuzdesi", "5"));
    EXPECT_DOUBLE_EQ(desk.bonusFor(200), 10);
    EXPECT_DOUBLE_EQ(DeskEntry::bonusFor(200, "beş"), 2) << "a setting that is no number counts as 1";
    EXPECT_EQ(desk.memberByCard("0007"), 7);
    EXPECT_EQ(desk.memberByCard("000"), std::nullopt) << "a card reader's partial text finds nobody";
    EXPECT_EQ(desk.memberByKey("44"), 7);

    // The 5 percent written above still holds, so 200 gives a bonus of 10, which earnedBonus sums
    // for member 7.
    DeskEntryRow row = sale("MASAJ", 200, "YAPILMADI");
    row.bonus = desk.bonusFor(row.amount);
    desk.save(row);
    EXPECT_DOUBLE_EQ(desk.earnedBonus(7), 10);
}

TEST_P(DeskEntryTest, ConfirmationNamesTheSaleAndThePayment) {
    DeskEntryRow row = sale("MASAJ", 250, "NAKIT");
    // The confirmation names the member, amount, transaction and payment. For a payment-only row
    // with no payment, the sale line is left out.
    EXPECT_EQ(DeskEntry::confirmation("Ayşe Kaya", row),
              "Ayşe Kaya İçin 250 Tutarındaki MASAJ İşlemi Hesabına Yazılacaktır. \n"
              "Ödeme NAKIT Olarak Alınacaktır\nLütfen Onaylayınız");
    row.paymentOnly = true;
    row.payment = DeskEntry::notPaid();
    EXPECT_EQ(DeskEntry::confirmation("Ayşe Kaya", row), "\nÖdemesi Yapılmamıştır\nLütfen Onaylayınız");
}

// The sale is committed before its invoice prints: whatever becomes of the print, the desk goes on
// with a fresh row, so the sale cannot be written a second time from the entry left standing.
TEST_P(DeskEntryTest, PostedEntryGoesOnWithAFreshRowWhetherTheInvoicePrintsOrNot) {
    for (const bool windowForReports : {true, false}) {
        SCOPED_TRACE(windowForReports ? "printed" : "the invoice cannot be shown");
        ASSERT_TRUE(dm().DB().run("DELETE FROM UYEISLEM"));
        messages().clear();
        // With a RecordingReportOutput in scope, the invoice preview is recorded. Without one, the
        // print fails, and that must come back as one Error message while the rows are already
        // written.
        std::optional<RecordingReportOutput> reports;
        if (windowForReports)
            reports.emplace();
        DeskEntry desk(dm());
        const DeskEntryRow row = sale("MASAJ", 250, "NAKIT");

        const DeskEntryRow next = desk.post(row, true, kDeskDay);

        EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM"), 2) << "the sale and its payment, once";
        EXPECT_EQ(next.memberId, 0);
        EXPECT_DOUBLE_EQ(next.amount, 0);
        EXPECT_EQ(next.payment, DeskEntry::notPaid());
        EXPECT_NE(next.documentNo, row.documentNo) << "the next entry draws a slip number of its own";
        const QStringList errors = messages().texts(ScriptedMessageService::Error);
        if (windowForReports) {
            ASSERT_EQ(reports->previews.size(), 1);
            EXPECT_TRUE(reports->previews.first().contains("MASAJ"));
            EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        } else {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors.first().startsWith("İşlem kaydedildi, fatura yazdırılamadı: "))
                << errors.first().toStdString();
            EXPECT_TRUE(errors.first().contains("Raporu gösterecek bir pencere yok."));
        }
    }
}

// A desk action is the sale and its payment together: a payment row the database refuses must
// take the sale row with it.
TEST_P(DeskEntryTest, RefusedPaymentRowLeavesNeitherRow) {
    // NAKIT rows are set to be refused with the text "nakit kapalı". save must throw a MiravaError
    // carrying that text and leave no UYEISLEM rows, so the sale row does not stay without its
    // payment.
    ASSERT_TRUE(refuseAccountRows(dm().DB(), "NAKIT", "nakit kapalı"));
    DeskEntry desk(dm());
    try {
        desk.save(sale("MASAJ", 250, "NAKIT"));
        FAIL() << "the refused payment was not reported";
    } catch (const MiravaError& e) {
        EXPECT_TRUE(e.text().contains("nakit kapalı")) << e.text().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM"), 0);
    // A KK sale made right after writes both of its rows.
    desk.save(sale("MASAJ", 250, "KK"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM"), 2) << "the connection works on after the refusal";
}

// The visit list sums each visit day's desk rows of its member: extras sold and everything paid.
TEST_P(DeskEntryTest, VisitListShowsTheDaysSalesAndPaymentsOfExistingMembers) {
    // Installing AccountDbObjects creates VW_KRUYEGIRISCIKIS. Member 7 visits on the desk day
    // under membership 30 of type Gold, while visitor 99 has no UYEKART row.
    ASSERT_TRUE(applyTables({"UYEGELIS", "KRUYEUYELIK", "UYELIKTIP"}));
    DbObjectInstaller installer(dm());
    AccountDbObjects::install(installer);
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYELIKTIP (UTIPID, UYELIKTIPI) VALUES (3, 'Gold')"));
    ASSERT_TRUE(dm().DB().run("INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, UTIPID) VALUES (30, 7, 3)"));
    const QDateTime morning(kDeskDay, QTime(9, 0));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYEGELIS (UYEID, TARIH, SAAT, UUYELIKID) VALUES (7, ?, ?, 30), "
                              "(99, ?, ?, NULL)",
                              {kDeskDay.startOfDay(), morning, kDeskDay.startOfDay(), morning}));
    DeskEntry desk(dm());
    DeskEntryRow row = sale("MASAJ", 250, "NAKIT");
    row.date = kDeskDay;
    desk.save(row);
    DeskEntryRow membership = sale("MASAJ", 80, "YAPILMADI");
    membership.kind = 1;
    desk.save(membership);
    DeskEntryRow yesterday = sale("MASAJ", 40, "NAKIT");
    yesterday.date = kDeskDay.addDays(-1);
    desk.save(yesterday);

    // Only the 250 extra of the visit day counts in SATIS. The kind 1 row of 80 is left out, and
    // so is the 40 sale of the day before; TAHSILAT holds just that day's 250 cash payment.
    QueryResult visits;
    ASSERT_TRUE(
        dm().DB().run("SELECT ADISOYADI, UYELIKTIPI, SATIS, TAHSILAT FROM VW_KRUYEGIRISCIKIS", {}, &visits));
    ASSERT_EQ(visits.rowCount(), 1) << "a visit of a member without a card is not listed";
    EXPECT_EQ(visits.value(0, "ADISOYADI").toString(), "Ayşe Kaya");
    EXPECT_EQ(visits.value(0, "UYELIKTIPI").toString(), "Gold");
    EXPECT_DOUBLE_EQ(visits.value(0, "SATIS").toDouble(), 250) << "only the day's extras";
    EXPECT_DOUBLE_EQ(visits.value(0, "TAHSILAT").toDouble(), 250);
}

} // namespace

// Instantiates the TEST_P cases above with the macro's parameters.
MIRAVA_ON_BOTH_ENGINES(DeskEntryTest);
