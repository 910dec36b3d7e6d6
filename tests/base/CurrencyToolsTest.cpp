/*
 * Tests the currency tools against a real database: cross-rate tables that value one amount in
 * every currency of DOVIZ, a converter that keeps a working row in DOVIZISL, and two pure helpers
 * for old-to-new lira conversion and for parsing a typed amount. Before each database test the
 * fixture creates DOVIZ and DOVIZISL and installs the currency database objects. Its rate helper
 * adds one DOVIZISL row per call. Most tests are table-driven, and SCOPED_TRACE names the case
 * that fails.
 */
#include "currency/CrossRates.h"
#include "currency/CurrencyDbObjects.h"
#include "currency/LiraConverter.h"
#include "currency/TypedAmount.h"
#include "data/DbObjectInstaller.h"
#include "datamodule/ParamStore.h"
#include "support/DbTest.h"

#include <cmath>
#include <optional>

using namespace mirava;
using namespace mirava::test;

namespace {

class CurrencyToolsTest : public DbTest {
protected:
    // Returns early when the base fixture skipped the engine or already failed, so no table work
    // runs on a database that is not there.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both tables must exist before the currency objects are installed; a failed apply stops
        // the test here.
        ASSERT_TRUE(applyTables({"DOVIZ", "DOVIZISL"}));
        DbObjectInstaller installer(dm());
        CurrencyDbObjects::install(installer);
    }

    // Sets only KUR1 and KUR3, so KUR2 stays unset on every row written here.
    void rate(const QDate& day, const QString& code, double kur1, double kur3) {
        ASSERT_TRUE(dm().DB().run("INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR3) VALUES (?, ?, ?, ?)",
                                  {day, code, kur1, kur3}));
    }
};

// The amount is worth amount × source rate / currency rate; a missing or zero rate gives no figure.
TEST_P(CurrencyToolsTest, CrossRatesValueTheAmountInEveryCurrencyWithThePriceRateKind) {
    // USD's only rate is three days before the day, EURO's is on the day, CHF's is zero and GBP's
    // is a day after. This lets one table cover an earlier rate, a zero rate and a rate that is
    // too late.
    ASSERT_TRUE(dm().DB().run("INSERT INTO DOVIZ (KODU, ADI) VALUES ('TL', 'TURK LIRASI'), "
                              "('USD', 'AMERIKAN DOLARI'), ('EURO', 'EURO'), ('GBP', 'INGILIZ STERLINI'), "
                              "('CHF', 'ISVICRE FRANGI')"));
    const QDate day(2026, 12, 14);
    // USD still gets 32 (KUR3) on the day, so the latest rate on or before the day applies.
    rate(day.addDays(-3), "USD", 30, 32);
    rate(day, "EURO", 36, 40);
    rate(day, "CHF", 0, 0);
    // GBP expects no rate at all, so a rate dated after the day is not used.
    rate(day.addDays(1), "GBP", 44, 45);

    struct Line {
        QString code;
        std::optional<double> rate;
        std::optional<double> equivalent;
    };
    struct Case {
        QString kind;
        double amount;
        QString source;
        QVector<Line> expected;
    };
    // Case 1 (KUR3, 100 USD): EURO 100×32/40 = 80, TL 100×32/1 = 3200. Case 2 (KUR1, 3600 TL):
    // EURO 3600×1/36 = 100, USD 3600/30 = 120. TL has rate 1 without any DOVIZISL row.
    const Case cases[] = {
        // The default kind KUR3; the list comes in code order.
        {{},
         100,
         "USD",
         {{"CHF", 0.0, std::nullopt},
          {"EURO", 40.0, 80.0},
          {"GBP", std::nullopt, std::nullopt},
          {"TL", 1.0, 3200.0},
          {"USD", 32.0, 100.0}}},
        {"KUR1",
         3600,
         "TL",
         {{"CHF", 0.0, std::nullopt},
          {"EURO", 36.0, 100.0},
          {"GBP", std::nullopt, std::nullopt},
          {"TL", 1.0, 3600.0},
          {"USD", 30.0, 120.0}}},
        // A source without a rate, or with a zero one, values the amount nowhere.
        {"KUR1",
         10,
         "GBP",
         {{"CHF", 0.0, std::nullopt},
          {"EURO", 36.0, std::nullopt},
          {"GBP", std::nullopt, std::nullopt},
          {"TL", 1.0, std::nullopt},
          {"USD", 30.0, std::nullopt}}},
        {"KUR1",
         10,
         "CHF",
         {{"CHF", 0.0, std::nullopt},
          {"EURO", 36.0, std::nullopt},
          {"GBP", std::nullopt, std::nullopt},
          {"TL", 1.0, std::nullopt},
          {"USD", 30.0, std::nullopt}}},
    };
    // The kind parameter is written only when given, and it stays written for later cases. The
    // default-kind case must therefore run first, before KUR1 is stored.
    for (const Case& c : cases) {
        SCOPED_TRACE((c.kind + " " + c.source).toStdString());
        if (!c.kind.isEmpty()) {
            ASSERT_TRUE(dm().params().WriteParam("SPA", "Dovizli Fiyatta Kur Tipi", c.kind));
        }
        const QVector<CrossRate> table = CrossRates(dm()).compute(c.amount, c.source, day);
        ASSERT_EQ(table.size(), c.expected.size());
        for (int i = 0; i < table.size(); ++i) {
            SCOPED_TRACE(c.expected[i].code.toStdString());
            EXPECT_EQ(table[i].code, c.expected[i].code);
            EXPECT_EQ(table[i].rate, c.expected[i].rate);
            // Presence is compared first, so a missing figure is never dereferenced below.
            ASSERT_EQ(table[i].equivalent.has_value(), c.expected[i].equivalent.has_value());
            if (table[i].equivalent) {
                // A zero rate must give no figure, not an infinite one; this catches a division
                // that slipped through.
                EXPECT_TRUE(std::isfinite(*table[i].equivalent));
                EXPECT_NEAR(*table[i].equivalent, *c.expected[i].equivalent, 1e-9);
            }
        }
    }
    // Index 3 is TL in code order, and the name comes from DOVIZ.ADI.
    EXPECT_EQ(CrossRates(dm()).compute(1, "USD", day).at(3).name, "TURK LIRASI");
}

// DOVIZ is empty here, yet four currencies come back. In that seeded list TL values 5 as 5, and
// USD has no rate.
TEST_P(CurrencyToolsTest, CrossRatesSeedAnEmptyCurrencyList) {
    const QVector<CrossRate> table = CrossRates(dm()).compute(5, "TL", QDate(2026, 12, 14));
    ASSERT_EQ(table.size(), 4);
    EXPECT_EQ(table[2].code, "TL");
    EXPECT_EQ(table[2].equivalent, 5.0);
    EXPECT_EQ(table[3].code, "USD");
    EXPECT_EQ(table[3].rate, std::nullopt);
}

// The working rows of the converter go when it opens and when it closes; real rates stay.
TEST_P(CurrencyToolsTest, ConverterKeepsOneWorkingRowOnlyWhileItIsOpen) {
    // Two old XXX rows and one real USD row exist before the converter opens.
    rate(QDate(1999, 1, 1), "XXX", 7, 7);
    rate(QDate(2026, 12, 14), "XXX", 8, 8);
    rate(QDate(1999, 1, 1), "USD", 1.5, 1.5);
    {
        // Opening the converter removes every XXX row, whatever its date.
        LiraConverter converter(dm());
        EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL WHERE KODU = 'XXX'"), 0);
        // A second keep replaces the first, so only one working row exists. It holds the old lira
        // amount in KUR1 and the new lira in KUR2, dated 1999-01-01.
        converter.keep(1234567, 1.23);
        converter.keep(2000000, 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL WHERE KODU = 'XXX'"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL WHERE KODU = 'XXX' AND KUR1 = 2000000 AND KUR2 = 2 "
                        "AND TARIH >= '1999-01-01' AND TARIH < '1999-01-02'"),
                  1);
        converter.clearWorkingRows();
        EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL WHERE KODU = 'XXX'"), 0);
        // A row kept just before the scope ends must be gone once the converter is destroyed.
        converter.keep(5000, 0.01);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL WHERE KODU = 'XXX'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL WHERE KODU = 'USD'"), 1);
}

MIRAVA_ON_BOTH_ENGINES(CurrencyToolsTest);

// New lira is old lira / 1,000,000, kept to cents and rounded half up. For example, 1235000 gives
// 123.5 cents, which rounds to 1.24, and 4999 gives 0.4999 cents, which rounds to 0. A negative
// amount rounds by its size: -1234567 gives -1.23.
TEST(LiraConversion, OldLiraDropsItsLastFourDigitsAndRoundsUpFromFiveThousand) {
    const struct {
        double oldLira;
        double newLira;
    } cases[] = {
        {1234567, 1.23}, {1235000, 1.24}, {1234999.99, 1.23},  {1235000.5, 1.24},
        {4999, 0},       {5000, 0.01},    {9999, 0.01},        {10000, 0.01},
        {0, 0},          {1000000, 1},    {987654321, 987.65}, {-1234567, -1.23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oldLira);
        EXPECT_DOUBLE_EQ(LiraConverter::toNewLira(c.oldLira), c.newLira);
    }
    // The reverse multiplies by 1,000,000 with no rounding.
    EXPECT_DOUBLE_EQ(LiraConverter::toOldLira(1.23), 1230000);
    EXPECT_DOUBLE_EQ(LiraConverter::toOldLira(0.5), 500000);
}

// Blank text counts as zero. A comma or a dot may be the decimal mark, and a dot before a comma is
// read as a thousands mark. Several commas, words, inf and nan give no amount.
TEST(TypedAmount, EmptyIsZeroAndOnlyFiniteNumbersCount) {
    const struct {
        QString text;
        std::optional<double> amount;
    } cases[] = {
        {"", 0.0},
        {"  ", 0.0},
        {"1.234,5", 1234.5},
        {"1234,5", 1234.5},
        {"1234.5", 1234.5},
        {"-12", -12.0},
        {"abc", std::nullopt},
        {"1,2,3", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(TypedAmount(c.text), c.amount);
    }
}

} // namespace
