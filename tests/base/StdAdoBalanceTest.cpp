/*
 * Checks StdAdoBalance, which formats the debit, credit and balance of a detail list as one text
 * line. The pure tests call the formatting functions with numbers under a chosen currency symbol.
 * The database test opens TDDSet lists on small tables and lets forDataset pick a line from the
 * columns present. CurrencyScope sets the process-wide symbol for one scope and restores the
 * previous symbol when it ends.
 */
#include "screens/StdAdoBalance.h"
#include "data/SchemaRepair.h"
#include "data/TDDSet.h"
#include "foundation/RegionalFormats.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

// The currency symbol is process-wide; each test says which one it expects.
class CurrencyScope {
public:
    // Saves the current symbol before replacing it, so the destructor can restore it.
    explicit CurrencyScope(const QString& symbol) : m_saved(RegionalFormats::currencyString()) {
        RegionalFormats::setCurrencyString(symbol);
    }
    ~CurrencyScope() { RegionalFormats::setCurrencyString(m_saved); }

private:
    QString m_saved;
};

// Amounts round to two decimals, with dot thousands separators and a decimal comma, and the
// balance is debit minus credit. For example, 40 - 150.126 gives -110,13, since 150.126 rounds to
// 150,13. An empty symbol also drops the space before it.
TEST(StdAdoBalanceTest, DebitAndCreditShowTheirSumsAndWhatRemainsInTheCurrencyFormat) {
    struct Case {
        QString symbol;
        double debit;
        double credit;
        QString line;
    };
    const Case cases[] = {
        {"TL", 1234.5, 34.5, "Borç :1.234,50 TL  Alacak :34,50 TL  Bakiye :1.200,00 TL"},
        {"TL", 40, 150.126, "Borç :40,00 TL  Alacak :150,13 TL  Bakiye :-110,13 TL"},
        {"", 0, 0, "Borç :0,00  Alacak :0,00  Bakiye :0,00"},
        {"EUR", 1e6, 0, "Borç :1.000.000,00 EUR  Alacak :0,00 EUR  Bakiye :1.000.000,00 EUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // Scoping the symbol inside the loop restores it after each case, before the next case
        // sets its own.
        const CurrencyScope currency(c.symbol);
        EXPECT_EQ(StdAdoBalance::debitAndCredit(c.debit, c.credit), c.line);
    }
}

TEST(StdAdoBalanceTest, DebitsAloneShowTheBalanceAsANumber) {
    const CurrencyScope currency("TL");
    // The debit-only line shows the number with its sign and no currency symbol.
    EXPECT_EQ(StdAdoBalance::debitOnly(1234.5), "Bakiye : 1.234,50");
    EXPECT_EQ(StdAdoBalance::debitOnly(-0.5), "Bakiye : -0,50");
}

class StdAdoBalanceDetailTest : public DbTest {
protected:
    // Opens the table ordered by HAREKETID and moves to row 1, then checks that forDataset leaves
    // the cursor on that row. The optional is returned as forDataset gave it.
    std::optional<QString> balanceOf(const QString& table) {
        TDDSet lines(dm().DB());
        lines.eTableName = table;
        lines.eOrder = "HAREKETID";
        EXPECT_TRUE(lines.open()) << lines.lastError().toStdString();
        lines.moveTo(1);
        const std::optional<QString> line = StdAdoBalance::forDataset(lines);
        EXPECT_EQ(lines.recNo(), 1) << "summing leaves the detail list on its row";
        return line;
    }
};

// Nulls count as zero: debits are 100 + 50.25 = 150.25, credits are 40 + 0.25 = 40.25, and the
// balance is 110. With only BORC the debit-only line appears (100 - 20.5 = 79.5). No BORC column
// gives an empty string, and a BORC that is not a number gives nullopt.
TEST_P(StdAdoBalanceDetailTest, EveryDetailRowIsSummed) {
    const CurrencyScope currency("TL");
    SchemaRepair repair(dm().DB());
    ASSERT_TRUE(repair.createTableIfMissing({"CARIHAR", {Int("HAREKETID"), Flt("BORC"), Flt("ALACAK")}}));
    ASSERT_TRUE(dm().DB().run("INSERT INTO CARIHAR VALUES (1, 100, NULL), (2, 50.25, 40), (3, NULL, 0.25)"));
    EXPECT_EQ(balanceOf("CARIHAR"), "Borç :150,25 TL  Alacak :40,25 TL  Bakiye :110,00 TL");

    ASSERT_TRUE(repair.createTableIfMissing({"KASAHAR", {Int("HAREKETID"), Flt("BORC")}}));
    ASSERT_TRUE(dm().DB().run("INSERT INTO KASAHAR VALUES (1, 100), (2, -20.5)"));
    EXPECT_EQ(balanceOf("KASAHAR"), "Bakiye : 79,50");

    ASSERT_TRUE(repair.createTableIfMissing({"NOTLAR", {Int("HAREKETID"), Txt("ALACAK", 10)}}));
    ASSERT_TRUE(dm().DB().run("INSERT INTO NOTLAR VALUES (1, 'x'), (2, 'y')"));
    EXPECT_EQ(balanceOf("NOTLAR"), "") << "no debit column, no balance line";

    ASSERT_TRUE(repair.createTableIfMissing({"BOZUK", {Int("HAREKETID"), Txt("BORC", 10), Flt("ALACAK")}}));
    ASSERT_TRUE(dm().DB().run("INSERT INTO BOZUK VALUES (1, '10', 1), (2, 'on', 2)"));
    EXPECT_EQ(balanceOf("BOZUK"), std::nullopt) << "a debit that is not a number cannot be summed";
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(StdAdoBalanceDetailTest);
