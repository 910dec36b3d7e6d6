/*
 * Checks currency rate lookups, run once on each database engine through MIRAVA_ON_BOTH_ENGINES.
 * SetUp creates DOVIZ and DOVIZISL, installs the currency database objects, and confirms the
 * CONFIG row that records FNGET_KUR as created. The tests call FNGET_KUR through SQL, as views and
 * reports do, and compare it with its C++ counterpart in ExchangeRates. They also cover DovizKuru
 * with its rate kinds, CurrencyList and CurrencyStartup. rate() inserts one DOVIZISL row for a day
 * and a code.
 */
#include "currency/ExchangeRates.h"
#include "currency/CurrencyDbObjects.h"
#include "currency/CurrencyList.h"
#include "currency/CurrencyStartup.h"
#include "data/DbObjectInstaller.h"
#include "datamodule/ParamStore.h"
#include "support/DbTest.h"

#include <optional>

using namespace mirava;
using namespace mirava::test;

namespace {

class ExchangeRatesTest : public DbTest {
protected:
    void SetUp() override {
        // Stops early when the base class skipped the engine or failed, so nothing is installed
        // into a database it did not prepare.
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"DOVIZ", "DOVIZISL"}));
        DbObjectInstaller installer(dm());
        CurrencyDbObjects::install(installer);
        ASSERT_TRUE(count("SELECT COUNT(*) FROM CONFIG WHERE KEYNAME = 'FNGET_KUR 2 Olusturuldu' AND "
                          "VALUESTR = '1'") == 1);
    }

    void rate(const QDate& day, const QString& code, double kur1, double kur2, double kur3, double kur4,
              double bankSelling = 0, double banknoteBuying = 0, double banknoteSelling = 0) {
        // The three bank columns MBDOVSATIS, MBEFALIS and MBEFSATIS default to 0 unless a test
        // passes them.
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2, KUR3, KUR4, MBDOVSATIS, "
                          "MBEFALIS, MBEFSATIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {day, code, kur1, kur2, kur3, kur4, bankSelling, banknoteBuying, banknoteSelling}));
    }

    // The function as a view or report calls it, through the engine itself.
    std::optional<double> inSql(const QVariant& date, const QVariant& code, int number) {
        // No row and a NULL result both become nullopt, so a missing rate can be compared with the
        // expected value directly.
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run("SELECT FNGET_KUR(?, ?, ?)", {date, code, number}, &rows));
        if (rows.isEmpty() || rows.value(0, 0).isNull())
            return std::nullopt;
        return rows.value(0, 0).toDouble();
    }
};

// For "TL", an empty or blank code, or a null code, the result is 1.0 whatever the number, even 9,
// and also with a null date when the code is TL. Otherwise the latest row on or before the date is
// read: the 13th reads the 10th's row, 2027 reads the 14th's, and Monday 09:30 reads the 14th's,
// so the time of day is ignored. A date before the first row, numbers outside 1..4 and unknown
// codes give NULL. 40.12345 comes back rounded to 40.1235.
TEST_P(ExchangeRatesTest, FunctionReadsTheLatestRateNotAfterTheDay) {
    rate(QDate(2026, 12, 10), "USD", 30.1, 30.2, 30.3, 30.4);
    rate(QDate(2026, 12, 14), "USD", 31.1, 31.2, 31.3, 31.4);
    rate(QDate(2026, 12, 15), "EURO", 40.12345, 40.2, 40.3, 40.4);
    const QDateTime monday(QDate(2026, 12, 14), QTime(9, 30));
    struct Case {
        QVariant date;
        QVariant code;
        int number;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {monday, "TL", 1, 1.0},
        {monday, "", 3, 1.0},
        {monday, "   ", 3, 1.0},
        {monday, QVariant(), 2, 1.0},
        {QVariant(), "TL", 9, 1.0},
        {QDate(2026, 12, 9), "USD", 1, std::nullopt},
        {QDate(2026, 12, 10), "USD", 1, 30.1},
        {QDate(2026, 12, 13), "USD", 2, 30.2},
        {monday, "USD", 3, 31.3},
        {QDate(2026, 12, 14), "USD", 4, 31.4},
        {QDate(2027, 1, 1), "USD", 1, 31.1},
        {monday, "USD", 5, std::nullopt},
        {monday, "USD", 0, std::nullopt},
        {QDate(2026, 12, 15), "EURO", 1, 40.1235},
        {QDate(2026, 12, 15), "GBP", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString() + " " + c.code.toString().toStdString() + " " +
                     std::to_string(c.number));
        EXPECT_EQ(inSql(c.date, c.code, c.number), c.expected);
    }
    // The C++ lookup gives the same answer for a date between two rows, and nullopt for an unknown
    // code.
    EXPECT_EQ(ExchangeRates(dm()).FNGET_KUR(QDate(2026, 12, 12), "USD", 2), 30.2);
    EXPECT_EQ(ExchangeRates(dm()).FNGET_KUR(QDate(2026, 12, 12), "JPY", 2), std::nullopt);
}

// TL gives 1.0 only while it is the local currency. After the "Yerel Para Birimi" parameter
// becomes USD, USD gives 1.0 and TL returns its stored 0.5.
TEST_P(ExchangeRatesTest, FunctionFollowsTheLocalCurrencySetting) {
    rate(QDate(2026, 12, 1), "TL", 0.5, 0.5, 0.5, 0.5);
    rate(QDate(2026, 12, 1), "USD", 30, 30, 30, 30);
    EXPECT_EQ(inSql(QDate(2026, 12, 2), "TL", 1), 1.0);
    ASSERT_TRUE(dm().params().WriteParam("SPA", "Yerel Para Birimi", "USD"));
    EXPECT_EQ(inSql(QDate(2026, 12, 2), "USD", 1), 1.0);
    EXPECT_EQ(inSql(QDate(2026, 12, 2), "TL", 1), 0.5);
}

// DovizKuru reads only the row dated exactly that day, and any miss gives 1.0: the next day, an
// empty code, an unknown code, or a row of zeros (GBP). The kind is matched without regard to
// case, and KUR5 to KUR7 read the three bank columns in order. An unknown kind (KUR9) gives 1.0.
// An empty kind returns KUR3's value and ALIS returns KUR2's, even with "Standart Kur Tipi" set to
// KUR2.
TEST_P(ExchangeRatesTest, ProgramLookupReadsOnlyThatDayAndGivesOneOtherwise) {
    rate(QDate(2026, 12, 14), "USD", 31.1, 31.2, 31.3, 31.4, 31.5, 31.6, 31.7);
    rate(QDate(2026, 12, 15), "GBP", 0, 0, 0, 0);
    const QDate monday(2026, 12, 14);
    ASSERT_TRUE(dm().params().WriteParam("Sistem", "Standart Kur Tipi", "KUR2"));
    struct Case {
        QString code;
        QString kind;
        QDate date;
        double expected;
    };
    const Case cases[] = {
        {"USD", "KUR1", monday, 31.1},
        {"USD", "kur4", monday, 31.4},
        {"USD", "", monday, 31.3},
        {"USD", "KUR5", monday, 31.5},
        {"USD", "KUR6", monday, 31.6},
        {"USD", "KUR7", monday, 31.7},
        {"USD", "ALIS", monday, 31.2},
        {"USD", "KUR9", monday, 1.0},
        {"USD", "KUR1", monday.addDays(1), 1.0},
        {"", "KUR1", monday, 1.0},
        {"GBP", "KUR1", QDate(2026, 12, 15), 1.0},
        {"JPY", "KUR1", monday, 1.0},
    };
    ExchangeRates rates(dm());
    for (const Case& c : cases) {
        SCOPED_TRACE((c.code + " " + c.kind + " " + c.date.toString()).toStdString());
        EXPECT_DOUBLE_EQ(rates.DovizKuru(c.code, c.kind, c.date), c.expected);
    }
}

// all() lists the four codes in code order, and a second call still gives four. With TL deleted
// and the main currency set to USD, CurrencyStartup::run adds TL back. It takes mainCurrencyRate
// from the third rate of today's USD row (33.5). Running it again does not add a second TL row.
TEST_P(ExchangeRatesTest, CurrencyListStartsWithTheFourCurrenciesAndTheStartAddsTheLocalOne) {
    const QVector<Currency> first = CurrencyList(dm()).all();
    QStringList codes;
    for (const Currency& c : first)
        codes.append(c.code);
    EXPECT_EQ(codes, (QStringList{"EURO", "GBP", "TL", "USD"}));
    EXPECT_EQ(CurrencyList(dm()).all().size(), 4);

    ASSERT_TRUE(dm().DB().run("DELETE FROM DOVIZ WHERE KODU = 'TL'"));
    rate(QDate::currentDate(), "USD", 1, 2, 33.5, 4);
    dm().ctx().mainCurrency = "USD";
    CurrencyStartup::run(dm());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZ WHERE KODU = 'TL' AND ADI = 'TURK LIRASI'"), 1);
    EXPECT_DOUBLE_EQ(dm().ctx().mainCurrencyRate, 33.5);
    CurrencyStartup::run(dm());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZ WHERE KODU = 'TL'"), 1);
}

// ensureEuro adds a EURO row with TCMBKODU EUR when none exists, and returns its code. After the
// row is renamed EUR, it is found under that code and nothing is added, so the table holds only
// the USD and euro rows.
TEST_P(ExchangeRatesTest, EuroIsFoundUnderAnyEurCodeOrAdded) {
    CurrencyList list(dm());
    ASSERT_TRUE(list.ensure({"USD", "AMERIKAN DOLARI", "USD"}));
    EXPECT_EQ(list.ensureEuro(), "EURO");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZ WHERE KODU = 'EURO' AND ADI = 'EURO' AND TCMBKODU = 'EUR'"),
              1);
    ASSERT_TRUE(dm().DB().run("UPDATE DOVIZ SET KODU = 'EUR' WHERE KODU = 'EURO'"));
    EXPECT_EQ(list.ensureEuro(), "EUR");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZ"), 2);
}

MIRAVA_ON_BOTH_ENGINES(ExchangeRatesTest);

} // namespace
