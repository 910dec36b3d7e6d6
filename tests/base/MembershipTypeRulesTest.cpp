/*
 * Checks MembershipTypeRules as bound onto two TDDSet datasets: a list of membership types, and
 * the price list that follows the current type. SetUp adds the reserved type through
 * MemberCardStore::ensureSpaType, which the third test finds as UTIPID 0 named SPA. It also adds
 * an ordinary type 'Yıllık' and one price of the reserved type, sets KRUTIP_FIYAT's counter, binds
 * the type set before the price set because bindPrices takes it, and opens both. The tests cover
 * new types and their keyed prices, faulty price rows refused with their reasons, and the reserved
 * type refusing every write.
 */
#include "members/MembershipTypeRules.h"
#include "data/TDDSet.h"
#include "foundation/MiravaError.h"
#include "members/MemberCardStore.h"
#include "support/DbTest.h"

#include <QDateTime>

using namespace mirava;
using namespace mirava::test;

namespace {

class MembershipTypeRulesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYELIKTIP", "KRUTIP_FIYAT", "SAYACLAR"}));
        MemberCardStore(dm()).ensureSpaType();
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYELIKTIP (UYELIKTIPI, SURESI, SURETURU) VALUES ('Yıllık', 12, 30)"));
        ASSERT_TRUE(dm().DB().run("INSERT INTO KRUTIP_FIYAT (FIYATID, UTIPID, BASLAMA_TARIHI, BITIS_TARIHI, "
                                  "TUTAR, DOVIZ) VALUES (1, 0, ?, ?, 100, 'TL')",
                                  {QDateTime(QDate(2024, 1, 1), {}), QDateTime(QDate(2024, 12, 31), {})}));
        // The counter row is replaced outright so the first new price gets FIYATID 40 and the next
        // 41, as the first test checks.
        ASSERT_TRUE(dm().DB().run("DELETE FROM SAYACLAR WHERE TABLENAME = 'KRUTIP_FIYAT'"));
        ASSERT_TRUE(dm().DB().run("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES ('KRUTIP_FIYAT', 40)"));
        // The sets are built only here, after the early return, so a skipped engine never makes
        // them.
        typesSet = std::make_unique<TDDSet>(dm().DB());
        pricesSet = std::make_unique<TDDSet>(dm().DB());
        MembershipTypeRules::bindTypes(types());
        types().eOrder = "UTIPID";
        // bindPrices takes the type set, so the price list follows the current type; the first
        // test shows each type listing only its own prices.
        MembershipTypeRules::bindPrices(prices(), types());
        prices().eOrder = "FIYATID";
        ASSERT_TRUE(types().open()) << types().lastError().toStdString();
        ASSERT_TRUE(prices().open()) << prices().lastError().toStdString();
    }

    // Adds a price row to the current type; the values are set as a card's lines would set them.
    void addPrice(const QVariant& start, const QVariant& end, const QVariant& currency, double amount = 250) {
        // The appended row stays in insert state; callers post or cancel it.
        ASSERT_TRUE(prices().append()) << prices().lastError().toStdString();
        prices().setValue("BASLAMA_TARIHI", start);
        prices().setValue("BITIS_TARIHI", end);
        prices().setValue("TUTAR", amount);
        prices().setValue("DOVIZ", currency);
    }
    static QVariant day(int y, int m, int d) { return QDateTime(QDate(y, m, d), {}); }

    std::unique_ptr<TDDSet> typesSet;
    std::unique_ptr<TDDSet> pricesSet;
    TDDSet& types() { return *typesSet; }
    TDDSet& prices() { return *pricesSet; }
};

TEST_P(MembershipTypeRulesTest, ANewTypeCountsMonthsAndItsPricesTakeItsNumberAndCounterKeys) {
    // Two types exist but only 'Yıllık' is listed: the set's filter leaves out the reserved type,
    // and the third test clears that filter to reach it.
    ASSERT_EQ(types().recordCount(), 1) << "the spa type is not listed";
    ASSERT_TRUE(types().append());
    // A new row starts with SURETURU 30, the same value the seeded type carries.
    EXPECT_EQ(types().value("SURETURU").toInt(), 30);
    types().setValue("UYELIKTIPI", "Aylık");
    types().setValue("SURESI", 1);
    ASSERT_TRUE(types().post()) << types().lastError().toStdString();
    // The key is filled when the row posts.
    const int monthly = types().value("UTIPID").toInt();
    ASSERT_GT(monthly, 0);

    addPrice(day(2025, 1, 1), day(2025, 6, 30), "TL", 1500);
    ASSERT_TRUE(prices().post()) << prices().lastError().toStdString();
    addPrice(day(2025, 7, 1), day(2025, 7, 1), "EURO", 60);
    ASSERT_TRUE(prices().post()) << "a price of one day ends on the day it starts";
    // Both new prices took the monthly type's UTIPID and their FIYATID from the counter.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUTIP_FIYAT WHERE UTIPID = " + QString::number(monthly) +
                    " AND FIYATID IN (40, 41)"),
              2);

    ASSERT_TRUE(types().locate("UYELIKTIPI", "Yıllık"));
    EXPECT_EQ(prices().recordCount(), 0) << "each type shows only its own prices";
    ASSERT_TRUE(types().locate("UTIPID", monthly));
    EXPECT_EQ(prices().recordCount(), 2);
}

// Each case posts a price row with one fault. The faults are a missing start, end or currency (an
// empty currency counts as missing), an end before the start, or a start that is text rather than
// a date. The post must throw MiravaError with the case's message.
TEST_P(MembershipTypeRulesTest, ThePriceRowsFaultsAreRefusedWithTheirReasons) {
    const QString required = "%1 Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz";
    const struct {
        const char* name;
        QVariant start, end, currency;
        QString message;
    } cases[] = {
        {"no start", QVariant(), day(2025, 1, 31), "TL", required.arg("Başlangıç")},
        {"no end", day(2025, 1, 1), QVariant(), "TL", required.arg("Bitiş")},
        {"no currency", day(2025, 1, 1), day(2025, 1, 31), "", required.arg("Döviz")},
        {"end before start", day(2025, 2, 1), day(2025, 1, 31), "TL",
         MembershipTypeRules::reversedIntervalMessage()},
        {"a start that is no date", "32.01.2025", day(2025, 1, 31), "TL",
         "Başlangıç geçerli bir tarih değil!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addPrice(c.start, c.end, c.currency);
        try {
            prices().post();
            ADD_FAILURE() << "saved";
        } catch (const MiravaError& e) {
            EXPECT_EQ(e.text(), c.message);
        }
        EXPECT_EQ(prices().state(), TDDSet::State::Insert) << "what was typed stays to be corrected";
        // The refused row stays in insert state; cancel drops it before the next case appends.
        prices().cancel();
    }
    // Only SetUp's price is left.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUTIP_FIYAT"), 1);
}

TEST_P(MembershipTypeRulesTest, TheSpaTypeAndItsPricesCannotBeChangedOrDeleted) {
    // A dataset that was told to show every type still refuses to write the reserved one.
    types().eFilter.clear();
    // Reopening applies the cleared filter, so UTIPID 0 can now be located.
    ASSERT_TRUE(types().CloseOpen());
    ASSERT_TRUE(types().locate("UTIPID", 0));
    const QString refusal = MembershipTypeRules::spaTypeRefusal();
    // True only when step throws MiravaError with exactly spaTypeRefusal's text; no throw, or
    // another text, gives false.
    const auto refused = [&refusal](const std::function<void()>& step) {
        try {
            step();
        } catch (const MiravaError& e) {
            return e.text() == refusal;
        }
        return false;
    };
    EXPECT_TRUE(refused([this] { types().edit(); }));
    EXPECT_TRUE(refused([this] { types().setValue("UYELIKTIPI", "Spa Paketi"); }));
    EXPECT_TRUE(refused([this] { types().deleteRecord(); }));
    // The reserved type is current, so its one price from SetUp is listed.
    ASSERT_EQ(prices().recordCount(), 1);
    EXPECT_TRUE(refused([this] { prices().edit(); }));
    EXPECT_TRUE(refused([this] { prices().deleteRecord(); }));
    // A new price for the reserved type is refused when it is posted.
    EXPECT_TRUE(refused([this] {
        addPrice(day(2025, 1, 1), day(2025, 12, 31), "TL");
        prices().post();
    }));
    prices().cancel();
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYELIKTIP WHERE UTIPID = 0 AND UYELIKTIPI = 'SPA'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUTIP_FIYAT WHERE UTIPID = 0"), 1);

    // An ordinary type is still changed and deleted as usual.
    ASSERT_TRUE(types().locate("UYELIKTIPI", "Yıllık"));
    types().setValue("SURESI", 24);
    ASSERT_TRUE(types().post());
    ASSERT_TRUE(types().deleteRecord());
    // Deleting 'Yıllık' leaves only the reserved type.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYELIKTIP"), 1);
}

MIRAVA_ON_BOTH_ENGINES(MembershipTypeRulesTest);

} // namespace
