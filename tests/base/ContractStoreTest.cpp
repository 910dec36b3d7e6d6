/*
 * Checks ContractRules' pure helpers and then ContractStore, which attaches contract behaviour to
 * a TDDSet on KRUYEUYELIK and to a freeze detail set on KRUYELIK_DONDURMA. The fixture installs
 * the currency and contract database objects and seeds members, types, dated prices, currency
 * rates, a discount reason and an instalment plan. It then opens the contract set with the store
 * attached, so the tests can watch how appends, field changes, posts and deletes react. The
 * covered rules are the defaults on append, following payer and payment day, price, rate, discount
 * and instalments, fields locked once transactions exist, the right to delete old contracts,
 * payment summaries, and freeze checks that move the actual end. Thread tests open one workstation
 * per desk.
 */
#include "members/ContractStore.h"
#include "currency/CurrencyDbObjects.h"
#include "data/DbObjectInstaller.h"
#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "datamodule/ParamStore.h"
#include "foundation/MiravaError.h"
#include "members/ContractDbObjects.h"
#include "members/ContractRules.h"
#include "support/DbTest.h"
#include "users/Rights.h"

#include <QDateTime>
#include <QSet>
#include <QThread>
#include <vector>

using namespace mirava;
using namespace mirava::test;

namespace {

TEST(ContractRulesTest, ThePayerFollowsTheHolderUnlessChosenByHand) {
    // A default QVariant is null and stands for a value not set.
    const QVariant none;
    const struct {
        QVariant previousHolder, newHolder, payer, second, expected;
    } cases[] = {
        {none, 1, none, none, 1}, // a new contract's first holder pays
        {1, 2, 1, none, 2},       // the payer was the holder: it follows
        {1, 2, 3, none, 3},       // chosen by hand: it stays
        {1, 2, 4, 4, 4},          // the second member pays: it stays
        {none, 2, 5, none, 5},    // a payer set before any holder was chosen by hand
        {1, none, 1, none, none}, // the holder cleared takes the payer along
    };
    // The null check comes first, because a null expectation and a 0 would both pass the toInt
    // comparison alone.
    for (const auto& c : cases) {
        const QVariant payer =
            ContractRules::payerAfterHolderChange(c.previousHolder, c.newHolder, c.payer, c.second);
        EXPECT_EQ(payer.isNull(), c.expected.isNull()) << c.payer.toString().toStdString();
        EXPECT_EQ(payer.toInt(), c.expected.toInt()) << c.payer.toString().toStdString();
    }
}

// The stored payment day follows the new contract date's day when it is empty, zero, or equal to
// the previous date's day (5 with 5 May). Otherwise the result is nullopt and the day stays as set
// by hand, including when there was no previous date to compare with.
TEST(ContractRulesTest, PaymentDayFollowsTheContractDateOnlyWhileNotSetByHand) {
    const QDate may5(2026, 5, 5), may20(2026, 5, 20);
    const struct {
        QVariant day;
        QDate previous, next;
        std::optional<int> expected;
    } cases[] = {
        {QVariant(), QDate(), may20, 20},
        {0, may5, may20, 20},
        {5, may5, may20, 20},
        {12, may5, may20, std::nullopt},
        {12, QDate(), may20, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContractRules::paymentDay(c.day, c.previous, c.next), c.expected) << c.day.toInt();
}

// With a 15-day window: an end after now, or on today's date, is Red; an end up to 15 days ago is
// Yellow; older ends are Green; and a null end gives None. Minus 15 days is still Yellow and minus
// 16 is Green.
TEST(ContractRulesTest, TheListMarksContractsByTheirActualEnd) {
    const QDateTime now(QDate(2026, 6, 15), QTime(10, 0));
    const struct {
        QDateTime end;
        ContractRules::EndMark expected;
    } cases[] = {
        {now.addDays(1), ContractRules::EndMark::Red},
        {now.addSecs(60), ContractRules::EndMark::Red},
        // The day of the end runs to midnight.
        {now.date().startOfDay(), ContractRules::EndMark::Red},
        {now.addDays(-1), ContractRules::EndMark::Yellow},
        {now.addDays(-15), ContractRules::EndMark::Yellow},
        {now.addDays(-16), ContractRules::EndMark::Green},
        {QDateTime(), ContractRules::EndMark::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContractRules::endMark(c.end, now, 15), c.expected) << c.end.toString().toStdString();
}

TEST(ContractRulesTest, AmountsAndTexts) {
    // With the local flag the price is taken as it is, and the rates are not used.
    EXPECT_DOUBLE_EQ(ContractRules::basePrice(1000, true, 0, 40), 1000);
    // 100 × 40 / 50 = 80.
    EXPECT_DOUBLE_EQ(ContractRules::basePrice(100, false, 40, 50), 80); // 100 USD at 40 TL in EUR at 50
    EXPECT_DOUBLE_EQ(ContractRules::discounted(1000, 15), 850);
    EXPECT_DOUBLE_EQ(ContractRules::discounted(1000, 0), 1000);
    EXPECT_DOUBLE_EQ(ContractRules::perInstalment(1200, 12), 100);
    // Zero instalments give 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(ContractRules::perInstalment(1200, 0), 0);
    // Contract 1 is numbered 10001, so numbers start there.
    EXPECT_EQ(ContractRules::contractNumber(1), "10001");
    EXPECT_EQ(ContractRules::absenceText(10), "10 gün gelmeyecek");
    EXPECT_EQ(ContractRules::frozenUntilText(QDate(2026, 3, 10)), "10.03.2026 tarihine kadar donduruldu.");
    EXPECT_EQ(ContractRules::lockedFieldText("Başlangıç Tarihi"),
              "İşlem görmüş sözleşmelerde Başlangıç Tarihi değiştirilemez!");
}

// Fixture for the store tests; every test gets fresh tables and a contract set that is open and
// browsing.
class ContractStoreTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"KRUYEUYELIK", "UYELIKTIP", "KRUTIP_FIYAT", "KRUYELIK_DONDURMA", "UYEISLEM",
                                 "UYEKART", "KRUYEINDIRIM", "UYETAKSIT", "SAYACLAR", "DOVIZ", "DOVIZISL",
                                 "USERD", "USER", "CONFIG", "LOG"}));
        DbObjectInstaller installer(dm());
        CurrencyDbObjects::install(installer);
        ContractDbObjects::install(installer);
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI) VALUES (1, 'Ayşe', 'Kaya'), "
                                  "(2, 'Banu', 'Er'), (3, 'Cem', 'Ak'), (4, 'Deniz', 'Su')"));
        // Yearly and Dolar use SURETURU 30 and get month-based ends, while Aylık Gün uses 1 and
        // gets a day-based end, as the end tests expect. Dolar has no entry count.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYELIKTIP (UYELIKTIPI, SURESI, SURETURU, GIRISSAYISI, DOVIZ) VALUES "
            "('Yıllık', 12, 30, 20, 'TL'), ('Aylık Gün', 30, 1, 8, 'TL'), ('Dolar', 6, 30, NULL, 'USD')"));
        // The database assigns the type ids, so they are read back by name.
        yearly = typeId("Yıllık");
        daily = typeId("Aylık Gün");
        dollar = typeId("Dolar");
        // Yearly has 12000 TL valid 2020–2030 and 999 TL valid 2010–2019, and Dolar has 100 USD
        // valid 2020–2030. A contract date picks the price whose validity holds it; 2008 matches
        // none.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO KRUTIP_FIYAT (FIYATID, UTIPID, BASLAMA_TARIHI, BITIS_TARIHI, TUTAR, DOVIZ) VALUES "
            "(1, ?, ?, ?, 12000, 'TL'), (2, ?, ?, ?, 999, 'TL'), (3, ?, ?, ?, 100, 'USD')",
            {yearly, QDate(2020, 1, 1), QDate(2030, 12, 31), yearly, QDate(2010, 1, 1), QDate(2019, 12, 31),
             dollar, QDate(2020, 1, 1), QDate(2030, 12, 31)}));
        // Both rates are dated 1 January 2020, so any later contract date finds them. EURO's four
        // columns are 48 to 51, and the rate test expects 50, KUR3's value, when the rate-type
        // parameter is not set.
        ASSERT_TRUE(dm().DB().run("INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2, KUR3, KUR4) VALUES "
                                  "(?, 'USD', 40, 41, 42, 43), (?, 'EURO', 48, 49, 50, 51)",
                                  {QDate(2020, 1, 1), QDate(2020, 1, 1)}));
        // The reason's rate of 15 is what the amount test expects to see copied into IND.
        ASSERT_TRUE(dm().DB().run("INSERT INTO KRUYEINDIRIM (ACIKLAMA, INDORAN) VALUES ('Kurumsal', 15)"));
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYETAKSIT (TAKSITID, ACIKLAMA, TAKSITSAYI) VALUES (1, '6 Taksit', 6)"));
        // The store's behaviour is attached before open, so even the first rows pass through it.
        contracts = std::make_unique<TDDSet>(dm().DB());
        contracts->eTableName = "KRUYEUYELIK";
        contracts->eColumns = ContractStore::contractColumns();
        contracts->eOrder = "BTARIH";
        ContractStore(dm()).attach(*contracts);
        ASSERT_TRUE(contracts->open()) << contracts->lastError().toStdString();
    }

    // Returns 0 and records a failure when the type is missing, since value on an empty result
    // converts to 0.
    int typeId(const QString& name) {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run("SELECT UTIPID FROM UYELIKTIP WHERE UYELIKTIPI = ?", {name}, &rows));
        return rows.value(0, 0).toInt();
    }
    // Field values go through toDateTime before taking the date part.
    QDate day(const QString& field) { return QueryResult::toDateTime(contracts->value(field)).date(); }

    // A saved contract of the holder, of a type, from a start.
    int saved(int holder, int type, const QDate& start) {
        EXPECT_TRUE(contracts->append());
        contracts->setValue("UYEID", holder);
        contracts->setValue("UTIPID", type);
        contracts->setValue("BTARIH", start.startOfDay());
        EXPECT_TRUE(contracts->post()) << contracts->lastError().toStdString();
        return contracts->value("UUYELIKID").toInt();
    }
    // Writes straight to the table, bypassing the store, so the contract only learns of the freeze
    // when it next enters edit.
    void freeze(int contract, const QDate& first, const QDate& last) {
        ASSERT_TRUE(dm().DB().run("INSERT INTO KRUYELIK_DONDURMA (UYELIKID, BASLAMA, BITIS) VALUES (?, ?, ?)",
                                  {contract, first, last}));
    }
    // Two payments of member 1: a realised one (GERCEK 1) collecting 300 with 250 invoiced, and an
    // unrealised one collecting 700. The summary test expects only the realised row in the
    // amounts.
    void transaction(int contract) {
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYEISLEM (UYEID, TARIH, ISLEM, TAHSILAT, FATURALANAN, GERCEK, "
                          "UYELIKID) VALUES (1, ?, 'Ödeme', 300, 250, 1, ?), (1, ?, 'Ödeme', 700, 0, 0, ?)",
                          {QDate(2024, 2, 1), contract, QDate(2024, 3, 1), contract}));
    }
    // Switches to a group G user with authority level 0 and clears the cached rights, so the next
    // check reads USERD afresh.
    void withoutRights() {
        dm().ctx().User = "AYSE";
        dm().ctx().UserG = "G";
        dm().ctx().authorityLevel = 0;
        ClearRightsCache();
    }

    std::unique_ptr<TDDSet> contracts;
    int yearly = 0, daily = 0, dollar = 0;
};

// Second case: 10 + 5 frozen days move 14 January 2025 to 29 January. Last case: 29 February 2024
// plus 12 months is 28 February 2025, less a day is 27 February.
TEST_P(ContractStoreTest, PlannedAndActualEndsFollowTypeStartAndFreezes) {
    const struct {
        int type;
        QDate start;
        QList<std::pair<QDate, QDate>> freezes;
        QDate planned, actual;
    } cases[] = {
        {yearly, QDate(2024, 1, 15), {}, QDate(2025, 1, 14), QDate(2025, 1, 14)},
        {yearly,
         QDate(2024, 1, 15),
         {{QDate(2024, 3, 1), QDate(2024, 3, 10)}, {QDate(2024, 6, 1), QDate(2024, 6, 5)}},
         QDate(2025, 1, 14),
         QDate(2025, 1, 29)},
        {daily, QDate(2024, 4, 1), {}, QDate(2024, 4, 30), QDate(2024, 4, 30)},
        {yearly, QDate(2024, 2, 29), {}, QDate(2025, 2, 27), QDate(2025, 2, 27)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toString().toStdString());
        // saved posts a new row each pass; the set stays on that row for the edit below.
        const int id = saved(1, c.type, c.start);
        EXPECT_EQ(day("STARIH"), c.planned);
        for (const auto& [first, last] : c.freezes)
            freeze(id, first, last);
        // Entering edit reckons the freezes recorded since.
        ASSERT_TRUE(contracts->edit());
        EXPECT_EQ(day("STARIH"), c.planned);
        EXPECT_EQ(day("FIILI_BTARIH"), c.actual);
        ASSERT_TRUE(contracts->post());
    }
    // Without a type there is no end.
    ASSERT_TRUE(contracts->edit());
    contracts->setValue("UTIPID", QVariant());
    // Clearing the type clears both ends at once, without waiting for a post.
    EXPECT_TRUE(contracts->value("STARIH").isNull());
    EXPECT_TRUE(contracts->value("FIILI_BTARIH").isNull());
}

// rememberHolder affects only the next append. The cancelled row's number 10001 is not reused, so
// the next one is 10002.
TEST_P(ContractStoreTest, NewContractsAreNumberedDatedAndTakeTheRememberedHolderOnce) {
    ContractStore::rememberHolder(2);
    ASSERT_TRUE(contracts->append());
    EXPECT_EQ(contracts->value("SOZLESMENO").toString(), "10001");
    EXPECT_EQ(day("SOZLESMETARIHI"), QDate::currentDate());
    // The payment day defaults to today's day of the month, in line with the contract date.
    EXPECT_EQ(contracts->value("ODEME_GUNU").toInt(), QDate::currentDate().day());
    EXPECT_DOUBLE_EQ(contracts->value("KUR").toDouble(), 1);
    EXPECT_EQ(contracts->value("TAKSIT").toInt(), 1);
    EXPECT_EQ(contracts->value("AKTIF").toInt(), 1);
    EXPECT_DOUBLE_EQ(contracts->value("IND").toDouble(), 0);
    EXPECT_EQ(contracts->value("UYEID").toInt(), 2);
    // The payer follows the remembered holder as it would any first holder.
    EXPECT_EQ(contracts->value("FATURA_UYEID").toInt(), 2);
    contracts->cancel();
    ASSERT_TRUE(contracts->append());
    EXPECT_EQ(contracts->value("SOZLESMENO").toString(), "10002");
    EXPECT_TRUE(contracts->value("UYEID").isNull());
}

// Walks payerAfterHolderChange through the store. A payer equal to the old holder follows it (1 →
// 2). A payer set by hand (3) stays when the holder becomes 4. A payer equal to the second member
// (1) stays when the holder becomes 2.
TEST_P(ContractStoreTest, AHandChosenPayerSurvivesAHolderChange) {
    ASSERT_TRUE(contracts->append());
    contracts->setValue("UYEID", 1);
    EXPECT_EQ(contracts->value("FATURA_UYEID").toInt(), 1);
    contracts->setValue("UYEID", 2);
    EXPECT_EQ(contracts->value("FATURA_UYEID").toInt(), 2);
    contracts->setValue("FATURA_UYEID", 3);
    contracts->setValue("UYEID", 4);
    EXPECT_EQ(contracts->value("FATURA_UYEID").toInt(), 3);
    contracts->setValue("DOUBLE_UYEID", 1);
    contracts->setValue("FATURA_UYEID", 1);
    contracts->setValue("UYEID", 2);
    EXPECT_EQ(contracts->value("FATURA_UYEID").toInt(), 1);
}

// Traced amounts: 10 January 2024 picks the 12000 TL price at rate 1. A 15% discount gives 10200,
// and plan 1 sets 6 instalments. With KUR1 chosen, EURO's rate is 48, so the amount is 10200 / 48.
// Dolar sold in TL is 100 × 40 (USD's KUR1) = 4000.
TEST_P(ContractStoreTest, TypePriceCurrencyDiscountAndPlanMakeTheAmount) {
    ASSERT_TRUE(contracts->append());
    contracts->setValue("SOZLESMETARIHI", QDate(2024, 1, 10).startOfDay());
    contracts->setValue("UTIPID", yearly);
    EXPECT_EQ(contracts->value("GIRISSAYISI").toInt(), 20);
    EXPECT_EQ(contracts->value("DOVIZ").toString(), "TL");
    EXPECT_DOUBLE_EQ(contracts->value("KUR").toDouble(), 1);
    EXPECT_DOUBLE_EQ(contracts->value("TUTAR").toDouble(), 12000);
    // The reason's rate comes in and the amount follows.
    QueryResult rows;
    ASSERT_TRUE(dm().DB().run("SELECT ID FROM KRUYEINDIRIM", {}, &rows));
    contracts->setValue("UYEINDID", rows.value(0, 0));
    EXPECT_DOUBLE_EQ(contracts->value("IND").toDouble(), 15);
    EXPECT_DOUBLE_EQ(contracts->value("TUTAR").toDouble(), 10200);
    contracts->setValue("UYETAKSITID", 1);
    EXPECT_EQ(contracts->value("TAKSIT").toInt(), 6);
    // The same price in dollars at the rate number of "Dovizli Fiyatta Kur Tipi".
    ASSERT_TRUE(dm().params().WriteParam("SPA", "Dovizli Fiyatta Kur Tipi", "KUR1"));
    contracts->setValue("DOVIZ", "EURO");
    EXPECT_DOUBLE_EQ(contracts->value("KUR").toDouble(), 48);
    EXPECT_DOUBLE_EQ(contracts->value("TUTAR").toDouble(), 10200.0 / 48);
    // A foreign price sold in local currency converts through the price's rate.
    contracts->setValue("UTIPID", dollar);
    // The discount is cleared so the 4000 comes from the converted price alone.
    contracts->setValue("IND", 0.0);
    contracts->setValue("DOVIZ", "TL");
    EXPECT_DOUBLE_EQ(contracts->value("KUR").toDouble(), 1);
    EXPECT_DOUBLE_EQ(contracts->value("TUTAR").toDouble(), 4000);
    // A date outside every price's validity finds none: the amount stays as typed.
    contracts->setValue("UTIPID", yearly);
    contracts->setValue("TUTAR", 777.0);
    // No yearly price is valid in 2008, so the 777 typed by hand stays.
    contracts->setValue("SOZLESMETARIHI", QDate(2008, 1, 1).startOfDay());
    EXPECT_DOUBLE_EQ(contracts->value("TUTAR").toDouble(), 777);
    // 2015 falls in the 2010–2019 price, so the amount becomes 999.
    contracts->setValue("SOZLESMETARIHI", QDate(2015, 1, 1).startOfDay());
    EXPECT_DOUBLE_EQ(contracts->value("TUTAR").toDouble(), 999);
}

// Setting a currency needs the contract date to find a rate. The refusal is thrown from setValue
// and leaves DOVIZ unset.
TEST_P(ContractStoreTest, ACurrencyNeedsAContractDateFirst) {
    ASSERT_TRUE(contracts->append());
    contracts->setValue("SOZLESMETARIHI", QVariant());
    try {
        contracts->setValue("DOVIZ", "USD");
        ADD_FAILURE() << "no refusal";
    } catch (const MiravaError& e) {
        EXPECT_EQ(e.text(), "Lütfen daha önce sözleşme tarihini girin.");
    }
    EXPECT_TRUE(contracts->value("DOVIZ").isNull());
}

// Each pass starts from EURO (rate 50), so a refused currency shows both the value and the rate
// left as they were. TL is always 1, GBP has a 0.85 rate from 1 January 2024, and JPY has no rate.
// The refusal names the currency and the contract date.
TEST_P(ContractStoreTest, TheRateIsTheCurrencysOwnOnTheContractDateAndACurrencyWithoutOneIsRefused) {
    ASSERT_TRUE(dm().DB().run("INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2, KUR3, KUR4) VALUES "
                              "(?, 'GBP', 0.85, 0.85, 0.85, 0.85)",
                              {QDate(2024, 1, 1)}));
    ASSERT_TRUE(contracts->append());
    contracts->setValue("UYEID", 1);
    contracts->setValue("UTIPID", yearly);
    contracts->setValue("BTARIH", QDate(2024, 1, 10).startOfDay());
    contracts->setValue("SOZLESMETARIHI", QDate(2024, 1, 10).startOfDay());
    const struct {
        const char* currency;
        std::optional<double> rate;
    } cases[] = {{"TL", 1.0}, {"GBP", 0.85}, {"JPY", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        contracts->setValue("DOVIZ", "EURO");
        try {
            contracts->setValue("DOVIZ", c.currency);
            EXPECT_TRUE(c.rate) << "no refusal";
        } catch (const MiravaError& e) {
            EXPECT_FALSE(c.rate);
            EXPECT_EQ(e.text(), "JPY para birimi için 10.01.2024 tarihinde geçerli kur bilgisi yok! Önce kur "
                                "girişi yapınız.");
        }
        EXPECT_EQ(contracts->value("DOVIZ").toString(), c.rate ? c.currency : "EURO");
        EXPECT_DOUBLE_EQ(contracts->value("KUR").toDouble(), c.rate.value_or(50));
    }
    // A contract date moved before the currency's first rate is refused on saving.
    contracts->setValue("DOVIZ", "GBP");
    // 31 December 2023 is before GBP's only rate. setValue accepts it and the check comes at post,
    // which throws and writes nothing.
    contracts->setValue("SOZLESMETARIHI", QDate(2023, 12, 31).startOfDay());
    try {
        contracts->post();
        ADD_FAILURE() << "saved without a rate";
    } catch (const MiravaError& e) {
        EXPECT_EQ(e.text(), ContractRules::missingRateText("GBP", QDate(2023, 12, 31)));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYEUYELIK"), 0);
    // A rate is any positive number.
    EXPECT_THROW(contracts->setValue("KUR", 0.0), MiravaError);
    // The date is moved onto GBP's rate before KUR is set, so the hand-entered 0.5 is what gets
    // saved.
    contracts->setValue("SOZLESMETARIHI", QDate(2024, 1, 2).startOfDay());
    contracts->setValue("KUR", 0.5);
    ASSERT_TRUE(contracts->post()) << contracts->lastError().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYEUYELIK WHERE KUR = 0.5 AND DOVIZ = 'GBP'"), 1);
}

// Once a contract has transactions, the type and the three dates refuse any change with
// lockedFieldText naming the field, and they keep their values. Other fields, and a date set to
// its current value, still save.
TEST_P(ContractStoreTest, AContractWithTransactionsKeepsItsTypeAndDates) {
    const int id = saved(1, yearly, QDate(2024, 1, 15));
    contracts->setValue("DOVIZ", "TL");
    ASSERT_TRUE(contracts->post());
    transaction(id);
    ASSERT_TRUE(contracts->edit());
    const struct {
        const char* field;
        QVariant value;
        const char* label;
    } cases[] = {
        {"UTIPID", daily, "Üyelik Tipi"},
        {"BTARIH", QDate(2024, 2, 1).startOfDay(), "Başlangıç Tarihi"},
        {"STARIH", QDate(2025, 2, 1).startOfDay(), "Bitiş Tarihi"},
        {"SOZLESMETARIHI", QDate(2024, 2, 1).startOfDay(), "Sözleşme Tarihi"},
    };
    for (const auto& c : cases) {
        const QVariant before = contracts->value(c.field);
        try {
            contracts->setValue(c.field, c.value);
            ADD_FAILURE() << c.field;
        } catch (const MiravaError& e) {
            EXPECT_EQ(e.text(), ContractRules::lockedFieldText(QString::fromUtf8(c.label)));
        }
        EXPECT_EQ(contracts->value(c.field), before) << c.field;
    }
    contracts->setValue("ACIKLAMA", "Kurumsal anlaşma");
    contracts->setValue("BTARIH", QDate(2024, 1, 15).startOfDay()); // the same day again is no change
    ASSERT_TRUE(contracts->post()) << contracts->lastError().toStdString();

    // A desk that changed the start before the first transaction arrived is refused on saving.
    const int other = saved(2, yearly, QDate(2024, 5, 1));
    ASSERT_TRUE(contracts->edit());
    contracts->setValue("BTARIH", QDate(2024, 5, 2).startOfDay());
    transaction(other);
    EXPECT_THROW(contracts->post(), MiravaError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYEUYELIK WHERE BTARIH = " +
                    dm().DB().dialect().dateLiteral(QDate(2024, 5, 1))),
              1);
}

// The first contract's date (10 January 2024) is in the past, while the second keeps today's date
// from append. With group G's SIL at 0, only the second can be deleted. Setting SIL to 1 and
// clearing the cache lets the old one go too.
TEST_P(ContractStoreTest, AnOldContractIsDeletedOnlyWithTheRight) {
    saved(1, yearly, QDate(2024, 1, 15));
    contracts->setValue("SOZLESMETARIHI", QDate(2024, 1, 10).startOfDay());
    ASSERT_TRUE(contracts->post());
    saved(2, yearly, QDate(2024, 1, 16));
    withoutRights();
    ASSERT_TRUE(dm().DB().run("INSERT INTO USERD (KODU, FORM, LISTE, SIL) VALUES ('G', ?, 1, 0)",
                              {QString::fromLatin1(ContractStore::kOldContractDeleteRights)}));
    // Today's contract goes as any row does.
    ASSERT_TRUE(contracts->locate("UYEID", 2));
    EXPECT_TRUE(contracts->deleteRecord());
    ASSERT_TRUE(contracts->locate("UYEID", 1));
    try {
        contracts->deleteRecord();
        ADD_FAILURE() << "deleted";
    } catch (const MiravaError& e) {
        EXPECT_EQ(e.text(), "Gecmis Tarihli Uyelik Silme Yetkiniz Yok!");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYEUYELIK"), 1);
    ASSERT_TRUE(dm().DB().run("UPDATE USERD SET SIL = 1 WHERE KODU = 'G'"));
    ClearRightsCache();
    EXPECT_TRUE(contracts->deleteRecord());
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYEUYELIK"), 0);
}

// summary(id, total 1200, rate 2): the realised row gives 300 collected and 250 invoiced, while
// rows counts both payments. Rated values are doubled (600, 500), remaining is 1200 − 300 = 900,
// and rated remaining is 1800.
TEST_P(ContractStoreTest, PaymentSummaryCountsRealisedRowsAndEveryRow) {
    const int id = saved(1, dollar, QDate(2024, 1, 15));
    transaction(id);
    const ContractStore::PaymentSummary s = ContractStore(dm()).summary(id, 1200, 2);
    EXPECT_DOUBLE_EQ(s.collected, 300);
    EXPECT_DOUBLE_EQ(s.invoiced, 250);
    EXPECT_EQ(s.rows, 2);
    EXPECT_DOUBLE_EQ(s.collectedRated, 600);
    EXPECT_DOUBLE_EQ(s.invoicedRated, 500);
    EXPECT_DOUBLE_EQ(s.remaining, 900);
    EXPECT_DOUBLE_EQ(s.remainingRated, 1800);
    // A null contract id yields an empty summary.
    EXPECT_EQ(ContractStore(dm()).summary(QVariant(), 1200, 0).rows, 0);
}

// The freeze set is a detail of the contract set, linked by UYELIKID to UUYELIKID. Appending a
// freeze is refused without a type or for a daily type, and the set stays in Browse. A yearly
// contract from 1 January 2026 ends on 31 December 2026. A 1–10 March freeze moves the actual end
// 10 days, to 10 January 2027, and deleting the freeze moves it back.
TEST_P(ContractStoreTest, FreezesNeedAMonthlyTypeAnEndAfterTheStartAndMoveTheActualEnd) {
    // KAYDEDEN on a new freeze takes this user id.
    dm().ctx().userId = 7;
    TDDSet freezes(dm().DB());
    freezes.eTableName = "KRUYELIK_DONDURMA";
    freezes.eColumns = ContractStore::freezeColumns(dm().DB().dialect());
    freezes.eMasterDetayFilter = "UYELIKID=UUYELIKID";
    freezes.setMasterDataSet(contracts.get());
    ContractStore(dm()).attachFreezes(freezes, contracts.get());

    ASSERT_TRUE(contracts->append());
    contracts->setValue("UYEID", 1);
    const QStringList refusals{"Lütfen daha önce üyelik tipini belirleyiniz.",
                               "Günlük üyeliklerde dondurma işlemi yapamazsınız."};
    for (const QVariant& type : {QVariant(), QVariant(daily)}) {
        contracts->setValue("UTIPID", type);
        contracts->setValue("BTARIH", QDate(2026, 1, 1).startOfDay());
        ASSERT_TRUE(freezes.open()) << freezes.lastError().toStdString();
        try {
            freezes.append();
            ADD_FAILURE() << "freeze added";
        } catch (const MiravaError& e) {
            EXPECT_EQ(e.text(), refusals.at(type.isNull() ? 0 : 1));
        }
        EXPECT_EQ(freezes.state(), TDDSet::State::Browse);
    }
    contracts->setValue("UTIPID", yearly);
    ASSERT_TRUE(contracts->post());
    EXPECT_EQ(day("FIILI_BTARIH"), QDate(2026, 12, 31));

    ASSERT_TRUE(freezes.append());
    EXPECT_EQ(freezes.value("UYELIKID").toInt(), contracts->value("UUYELIKID").toInt());
    EXPECT_EQ(freezes.value("KAYDEDEN").toInt(), 7);
    EXPECT_EQ(QueryResult::toDateTime(freezes.value("TARIH")).date(), QDate::currentDate());
    freezes.setValue("BASLAMA", QDate(2026, 3, 1).startOfDay());
    // The end must be strictly after the start: the same day and an earlier day are both refused,
    // and BITIS stays null.
    for (const QDate& wrong : {QDate(2026, 3, 1), QDate(2026, 2, 20)})
        EXPECT_THROW(freezes.setValue("BITIS", wrong.startOfDay()), MiravaError);
    EXPECT_TRUE(freezes.value("BITIS").isNull());
    freezes.setValue("BITIS", QDate(2026, 3, 10).startOfDay());
    EXPECT_EQ(freezes.value("GELMEDIGI").toString(), "10 gün gelmeyecek");
    // A start after the set end is refused as well.
    EXPECT_THROW(freezes.setValue("BASLAMA", QDate(2026, 3, 11).startOfDay()), MiravaError);
    ASSERT_TRUE(freezes.post()) << freezes.lastError().toStdString();
    // The contract follows at once and is written with its new actual end.
    EXPECT_EQ(contracts->state(), TDDSet::State::Browse);
    EXPECT_EQ(day("FIILI_BTARIH"), QDate(2027, 1, 10));
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYEUYELIK WHERE FIILI_BTARIH = " +
                    dm().DB().dialect().dateLiteral(QDate(2027, 1, 10))),
              1);
    // After a reload, GELMEDIGI still shows the 10 days.
    ASSERT_TRUE(freezes.CloseOpen());
    EXPECT_EQ(freezes.value("GELMEDIGI").toString(), "10 gün gelmeyecek");
    ASSERT_TRUE(freezes.deleteRecord());
    EXPECT_EQ(day("FIILI_BTARIH"), QDate(2026, 12, 31));
}

// The overlap refusal comes from the database, not the store. post returns false with the
// database's text, the row stays in Insert, and the contract keeps the actual end from the first
// freeze. After the start is corrected to 11 March, the 10-day freeze moves the end to 20 January
// 2027.
TEST_P(ContractStoreTest, AnOverlappingFreezeComesBackWithTheDatabasesTextAndStaysUnsaved) {
    const int id = saved(1, yearly, QDate(2026, 1, 1));
    TDDSet freezes(dm().DB());
    freezes.eTableName = "KRUYELIK_DONDURMA";
    freezes.eColumns = ContractStore::freezeColumns(dm().DB().dialect());
    freezes.eMasterDetayFilter = "UYELIKID=UUYELIKID";
    freezes.setMasterDataSet(contracts.get());
    ContractStore(dm()).attachFreezes(freezes, contracts.get());
    ASSERT_TRUE(freezes.open());
    const auto add = [&freezes](const QDate& first, const QDate& last) {
        EXPECT_TRUE(freezes.append());
        freezes.setValue("BASLAMA", first.startOfDay());
        freezes.setValue("BITIS", last.startOfDay());
        return freezes.post();
    };
    ASSERT_TRUE(add(QDate(2026, 3, 1), QDate(2026, 3, 10))) << freezes.lastError().toStdString();
    EXPECT_FALSE(add(QDate(2026, 3, 10), QDate(2026, 3, 20)));
    EXPECT_EQ(freezes.lastError(), QString::fromUtf8(ContractDbObjects::kOverlapText));
    // The unsaved row stays in Insert, so the desk can correct it and post again.
    EXPECT_EQ(freezes.state(), TDDSet::State::Insert);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYELIK_DONDURMA"), 1);
    EXPECT_EQ(day("FIILI_BTARIH"), QDate(2027, 1, 10));
    // The desk corrects the start and the same row is saved.
    freezes.setValue("BASLAMA", QDate(2026, 3, 11).startOfDay());
    ASSERT_TRUE(freezes.post()) << freezes.lastError().toStdString();
    EXPECT_EQ(day("FIILI_BTARIH"), QDate(2027, 1, 20));
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYEUYELIK WHERE UUYELIKID = " + QString::number(id) +
                    " AND FIILI_BTARIH = " + dm().DB().dialect().dateLiteral(QDate(2027, 1, 20))),
              1);
}

// Four desks add five contracts each on their own connections at once, and all twenty numbers must
// differ. With numbering from 10001, a single 10020 fits twenty draws with none wasted.
TEST_P(ContractStoreTest, DesksAddingContractsAtOnceNeverShareANumber) {
    constexpr int kDesks = 4;
    constexpr int kContracts = 5;
    std::vector<QStringList> numbers(kDesks);
    std::vector<QString> failures(kDesks);
    std::vector<std::unique_ptr<QThread>> threads;
    const int type = yearly;
    for (int t = 0; t < kDesks; ++t) {
        // Each thread writes only its own slot of numbers and failures, so the vectors need no
        // lock; they are read only after every thread is joined.
        threads.emplace_back(QThread::create([this, t, type, &numbers, &failures] {
            ScriptedMessageService quiet;
            auto desk = openWorkstation(QStringLiteral("DESK%1").arg(t), &quiet);
            TDDSet own(desk->DB());
            own.eTableName = "KRUYEUYELIK";
            own.eColumns = ContractStore::contractColumns();
            ContractStore(*desk).attach(own);
            // The first error is kept for the main thread to report, and the desk stops there.
            if (!own.open()) {
                failures[t] = own.lastError();
                return;
            }
            for (int i = 0; i < kContracts; ++i) {
                own.append();
                own.setValue("UYEID", 1 + t);
                own.setValue("UTIPID", type);
                own.setValue("BTARIH", QDate(2026, 1, 1 + i).startOfDay());
                if (!own.post()) {
                    failures[t] = own.lastError();
                    return;
                }
                numbers[t].append(own.value("SOZLESMENO").toString());
            }
        }));
    }
    for (auto& thread : threads)
        thread->start();
    for (auto& thread : threads)
        ASSERT_TRUE(thread->wait());
    QSet<QString> distinct;
    for (int t = 0; t < kDesks; ++t) {
        EXPECT_TRUE(failures[t].isEmpty()) << failures[t].toStdString();
        for (const QString& number : numbers[t])
            distinct.insert(number);
    }
    EXPECT_EQ(distinct.size(), kDesks * kContracts);
    // Checks the stored rows as well, not just the values each desk saw.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT SOZLESMENO) FROM KRUYEUYELIK"), kDesks * kContracts);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYEUYELIK WHERE SOZLESMENO = '10020'"), 1);
}

// Instantiates the parameterised store tests once for each engine.
MIRAVA_ON_BOTH_ENGINES(ContractStoreTest);

} // namespace
