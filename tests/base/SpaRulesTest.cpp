/*
 * Checks the spa module's static rule helpers without a database: agenda and detail durations,
 * booking captions, staff resource lists, VAT rounding, detail-screen amounts, rate numbers,
 * package content parsing, deletion reasons and point-of-sale stock opening. Each test feeds
 * hand-picked inputs, often from a case table, and compares the results with exact values. The
 * tables therefore also serve as worked examples of each rule.
 */
#include "foundation/MiravaError.h"
#include "spa/AgendaDeletion.h"
#include "spa/AgendaMoves.h"
#include "spa/BookingCaption.h"
#include "spa/BookingDetailRules.h"
#include "spa/PackageContent.h"
#include "spa/PosStockLookup.h"
#include "spa/ResourcesId.h"
#include "spa/SpaSettings.h"

#include <gtest/gtest.h>

using namespace mirava;

namespace {

TEST(SpaRulesTest, DurationsOnTheAgendaAndTheDetailScreen) {
    // A zero duration is drawn as 15 minutes on the agenda; any other value is kept.
    EXPECT_EQ(AgendaMoves::agendaMinutes(0), 15);
    EXPECT_EQ(AgendaMoves::agendaMinutes(50), 50);
    struct {
        int sure;
        int preparation;
        QTime end;
    } const cases[] = {{50, 10, QTime(11, 0)}, {0, 10, QTime(10, 30)}, {45, 0, QTime(10, 45)}};
    for (const auto& c : cases)
        EXPECT_EQ(AgendaMoves::detailEnd(QTime(10, 0), QTime(10, 30), c.sure, c.preparation), c.end)
            << c.sure;
    // Text that is not a number reads as 0, and surrounding spaces are ignored.
    EXPECT_EQ(SpaSettings::wholeNumber("on"), 0);
    EXPECT_EQ(SpaSettings::wholeNumber(" 12 "), 12);
}

TEST(SpaRulesTest, CaptionsJoinTheShownPartsOnly) {
    SpaSettings settings;
    const BookingCaption::Parts all{"Ayşe Kaya", "", "Masaj", "Oda 1", "Zeynep"};
    // The empty second part is skipped, so no doubled " / " separator appears.
    EXPECT_EQ(BookingCaption::compose(settings, all), QStringLiteral("Ayşe Kaya / Masaj / Oda 1 / Zeynep"));
    settings.captionGuest = false;
    settings.captionRoom = false;
    // Turning off guest and room leaves only the service and the staff part.
    EXPECT_EQ(BookingCaption::compose(settings, all), "Masaj / Zeynep");
    EXPECT_EQ(BookingCaption::compose(settings, {"", "", "", "", ""}), "");
    const BookingCaption::Parts longOnes{QString(200, u'a'), QString(100, u'b'), "Masaj", "", ""};
    // 300 characters of guest text are cut so the caption is exactly kSize long.
    EXPECT_EQ(BookingCaption::compose(SpaSettings(), longOnes).size(), BookingCaption::kSize);
}

TEST(SpaRulesTest, ResourceListsNameTheFirstStaffFirst) {
    struct {
        int first;
        int second;
        const char* text;
    } const cases[] = {{3, 0, "3"}, {3, 7, "3,7"}, {0, 7, "7"}, {0, 0, ""}, {4, 4, "4"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ResourcesId::text(c.first, c.second), c.text);
        // text and staff agree on emptiness, so an empty list means no staff at all.
        EXPECT_EQ(ResourcesId::text(c.first, c.second).isEmpty(), ResourcesId::staff(c.text).isEmpty());
    }
    EXPECT_EQ(ResourcesId::staff("3,7"), (QVector<int>{3, 7}));
}

TEST(SpaRulesTest, VatRoundsHalvesToTheEvenHundredth) {
    struct {
        double ucret;
        double percent;
        double vat;
    } const cases[] = {
        {118, 18, 18},     {100, 18, 15.25}, // 15.2542…
        {2.25, 100, 1.12},                   // 1.125 → even
        {2.35, 100, 1.18},                   // 1.175 → even
        {0.01, 100, 0.0},                    // 0.005 → even
        {0.03, 100, 0.02},                   // 0.015 → even
        {0, 18, 0},
    };
    // The exact halves below show that a half hundredth goes to the even neighbour, so 1.125
    // becomes 1.12 and 1.175 becomes 1.18.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(BookingDetailRules::vat(c.ucret, c.percent), c.vat)
            << c.ucret << " at " << c.percent;
}

TEST(SpaRulesTest, AmountsFollowTheDetailScreensFieldRules) {
    EXPECT_DOUBLE_EQ(BookingDetailRules::priceIn(100, 10, 40, 50), 72);
    EXPECT_DOUBLE_EQ(BookingDetailRules::priceIn(100, 0, 0, 0), 100);
    EXPECT_DOUBLE_EQ(BookingDetailRules::localAmount(0, 25), 25);
    // 25 at rate 40 gives 1000 local; a zero rate leaves the amount as it is.
    EXPECT_DOUBLE_EQ(BookingDetailRules::localAmount(40, 25), 1000);
    // 1200 at rate 40 gives 30, while 1000.2 gives 25, because the excess of 0.2 does not change
    // the currency amount.
    EXPECT_DOUBLE_EQ(BookingDetailRules::currencyAmountAfter(1000.2, 40, 25), 25);
    EXPECT_DOUBLE_EQ(BookingDetailRules::currencyAmountAfter(1200, 40, 25), 30);
    // Kind 0 yields 85 for these figures, while kind 3 throws MiravaError instead of returning a
    // value.
    EXPECT_DOUBLE_EQ(BookingDetailRules::commission(0, 1000, 200, 10, 5), 85);
    EXPECT_THROW(BookingDetailRules::commission(3, 1000, 200, 10, 5), MiravaError);
    struct {
        const char* kind;
        int odenmez;
        double odeme;
    } const kinds[] = {{"Ödenmez", 1, 0}, {"Bonus", 1, 0}, {"Peşin", 0, 250}, {"Oda Kredi", 0, 250}};
    for (const auto& k : kinds) {
        const auto payment = BookingDetailRules::payment(QString::fromUtf8(k.kind), 250);
        EXPECT_EQ(payment.odenmez, k.odenmez) << k.kind;
        EXPECT_DOUBLE_EQ(payment.odeme, k.odeme) << k.kind;
    }
    // A blank currency falls back to TL.
    EXPECT_EQ(BookingDetailRules::serviceCurrency(" "), "TL");
    // The amount uses Turkish formatting, with dot thousands and comma decimals, followed by two
    // trailing spaces.
    EXPECT_EQ(BookingDetailRules::remainderText(1234.5), QStringLiteral("Kalan Borç : 1.234,50  "));
    // 2000-12-31 counts as no date, so both ends of the range are invalid.
    const auto noDate = BookingDetailRules::range(QDate(2000, 12, 31), QTime(10, 0), QTime(11, 0));
    EXPECT_FALSE(noDate.first.isValid());
    EXPECT_FALSE(noDate.second.isValid());
    EXPECT_EQ(BookingDetailRules::range(QDate(2026, 1, 2), QTime(10, 0), QTime(11, 0)).second,
              QDateTime(QDate(2026, 1, 2), QTime(11, 0)));
}

TEST(SpaRulesTest, RateNumbersAndPackageContentText) {
    struct {
        const char* type;
        int number;
    } const rates[] = {{"KUR3", 3}, {"KUR1", 1}, {"", 3}, {"KURX", 3}, {"KUR9", 3}};
    for (const auto& r : rates) {
        SpaSettings settings;
        settings.rateType = r.type;
        EXPECT_EQ(settings.rateNumber(), r.number) << r.type;
    }
    // The text is split on commas and each piece is trimmed; only whole numbers count, so "kese
    // 13", the empty piece and "x" are dropped.
    EXPECT_EQ(PackageContent::ids("11, 12,kese 13,,x,14"), (QVector<int>{11, 12, 14}));
    EXPECT_TRUE(PackageContent::ids("   ").isEmpty());
}

TEST(SpaRulesTest, DeletionReasonsNeedFiveCharacters) {
    // A reason must be at least five characters after trimming and at most 250, and the counter
    // shows the limit followed by the length.
    EXPECT_FALSE(AgendaDeletion::acceptsReason("  abcd  "));
    EXPECT_TRUE(AgendaDeletion::acceptsReason("abcde"));
    EXPECT_FALSE(AgendaDeletion::acceptsReason(QString(251, u'a')));
    EXPECT_EQ(AgendaDeletion::reasonCounter("abc"), "250/3");
}

TEST(SpaRulesTest, PointOfSaleStockNeedsTheHotelConnection) {
    SpaSettings settings;
    // With POS collection off, the lookup is disabled and shows no message.
    const auto off = PosStockLookup::open(settings, QString());
    EXPECT_FALSE(off.enabled);
    EXPECT_TRUE(off.message.isEmpty());
    settings.posCollects = true;
    // With collection on but a blank hotel database, the lookup is enabled but returns only the
    // setup message and no items.
    const auto noHotel = PosStockLookup::open(settings, "  ");
    EXPECT_TRUE(noHotel.enabled);
    EXPECT_EQ(noHotel.message,
              QStringLiteral("Lütfen daha önce Kurulum menüsünden Otel Veritabanınızı seçin!"));
    EXPECT_TRUE(noHotel.items.isEmpty());
}

} // namespace
