/*
 * Tests how bank rate files become rows of DOVIZISL and DOVIZ, and how stored rates are copied to
 * other days. RateNumber is checked on its own. The fixture creates the two tables, scripts the
 * confirmation answer and reads one currency's day back through stored(). Each import builds a
 * RateTransfer on the data module and calls fromTcmb or fromKktc for the fixed day kDay. The
 * answer must be scripted before that call, because the transfer asks for confirmation during it.
 * Expected rates are traced from the commission settings that tests write through ParamStore
 * before importing.
 */
#include "currency/RateTransfer.h"
#include "currency/RateCopy.h"
#include "currency/RateNumber.h"
#include "currency/TcmbCurrencies.h"
#include "datamodule/ParamStore.h"
#include "foundation/MiravaError.h"
#include "support/DbTest.h"

#include <QThread>

using namespace mirava;
using namespace mirava::test;

namespace {

// Fixed day used by every import here, and by stored() unless another day is given.
const QDate kDay(2026, 12, 14);

TEST(RateNumberTest, ReadsEitherDecimalMarkAndRoundsHalvesToEven) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Either a dot or a comma is taken as the decimal mark, and spaces around the digits and the
    // mark are ignored. A text holding both marks, an empty text and letters give no value, while
    // a leading minus is accepted.
    const Case cases[] = {
        {"10.0000", 10.0},  {"10,1000", 10.1},     {" 38 ,52 ", 38.52}, {"1.234,5", std::nullopt},
        {"", std::nullopt}, {"abc", std::nullopt}, {"-0.5", -0.5}};
    for (const Case& c : cases)
        EXPECT_EQ(RateNumber::parse(QString::fromUtf8(c.text)), c.value) << c.text;
    // 9.70873786 to four places gives 9.7087; 10.403 has only three decimals and comes back
    // unchanged.
    EXPECT_DOUBLE_EQ(RateNumber::round(9.70873786, 4), 9.7087);
    EXPECT_DOUBLE_EQ(RateNumber::round(10.403, 4), 10.403);
    // Exact halves go to the even neighbour: 2.5 goes down to 2, 3.5 goes up to 4 and 0.125 goes
    // down to 0.12.
    EXPECT_DOUBLE_EQ(RateNumber::round(2.5, 0), 2.0);
    EXPECT_DOUBLE_EQ(RateNumber::round(3.5, 0), 4.0);
    EXPECT_DOUBLE_EQ(RateNumber::round(0.125, 2), 0.12);
}

class RateTransferTest : public DbTest {
protected:
    // A skipped or failed base setup leaves no database to work on, so the tables are created only
    // after it succeeded.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"DOVIZ", "DOVIZISL"}));
    }

    struct Stored {
        double kur1, kur2, kur3, kur4, bankSelling, banknoteBuying, banknoteSelling;
    };
    // Reads the seven rate columns of one currency on one day. Zero rows or several rows give no
    // value, so a test can tell a missing row from a stored zero.
    std::optional<Stored> stored(const QString& code, const QDate& day = kDay) {
        QueryResult rows;
        EXPECT_TRUE(
            dm().DB().run("SELECT KUR1, KUR2, KUR3, KUR4, MBDOVSATIS, MBEFALIS, MBEFSATIS FROM DOVIZISL "
                          "WHERE KODU = ? AND TARIH = ?",
                          {code, day}, &rows));
        if (rows.rowCount() != 1)
            return std::nullopt;
        // Columns are read in the order of the SELECT list above, and a NULL column reads as 0.
        return Stored{rows.value(0, 0).toDouble(), rows.value(0, 1).toDouble(), rows.value(0, 2).toDouble(),
                      rows.value(0, 3).toDouble(), rows.value(0, 4).toDouble(), rows.value(0, 5).toDouble(),
                      rows.value(0, 6).toDouble()};
    }

    // The answer is scripted before fromTcmb runs because the question is asked inside that call.
    // The currency list maps the bank's euro to the code EURO.
    bool transfer(const QVector<BankRate>& rates, ConfirmResult answer = ConfirmResult::Yes) {
        messages().answerConfirm(answer);
        RateTransfer transfer(dm());
        return transfer.fromTcmb(kDay, TcmbCurrencies::list("EURO", false), rates);
    }
};

TEST_P(RateTransferTest, CommissionIsAddedToTheBanksRatesAsTheSettingsSay) {
    // The fields of each BankRate here are code, name, buying, selling, banknote buying and
    // banknote selling, as the stored USD values below show. The name is left empty.
    const QVector<BankRate> rates{{"USD", {}, "10.0000", "10.1000", "9.9500", "10.1500"},
                                  {"EUR", {}, "40.12345", "40.5", "", " "}};
    ASSERT_TRUE(transfer(rates));
    // Exactly one question is asked, and it names the day in day.month.year form.
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList{"14.12.2026 Tarihli Kurlar Aktarılacaktır; Onaylayınız."});
    const auto usd = stored("USD");
    ASSERT_TRUE(usd);
    // With the default 3 percent commission, 10.0 / 1.03 = 9.70874 is stored as 9.7087 and 10.1 *
    // 1.03 gives 10.403. The third and fourth rates keep the bank's buying rate of 10.0.
    EXPECT_DOUBLE_EQ(usd->kur1, 9.7087);
    EXPECT_DOUBLE_EQ(usd->kur2, 10.403);
    EXPECT_DOUBLE_EQ(usd->kur3, 10.0);
    EXPECT_DOUBLE_EQ(usd->kur4, 10.0);
    EXPECT_DOUBLE_EQ(usd->bankSelling, 10.1);
    EXPECT_DOUBLE_EQ(usd->banknoteBuying, 9.95);
    // The euro of the bank's file goes under the club's own code; its empty banknote values are 0.
    const auto euro = stored("EURO");
    ASSERT_TRUE(euro);
    // The bank's buying rate 40.12345 is stored to four places as 40.1234.
    EXPECT_DOUBLE_EQ(euro->kur3, 40.1234);
    EXPECT_DOUBLE_EQ(euro->banknoteBuying, 0.0);
    EXPECT_DOUBLE_EQ(euro->banknoteSelling, 0.0);
    // GBP had no rate in the file, yet it is added to DOVIZ under the name the currency list gives
    // it.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM DOVIZ WHERE KODU = 'GBP' AND ADI = 'INGILIZ STERLINI' AND TCMBKODU = "
              "'GBP'"),
        1);
    // Only the two currencies that had rates get DOVIZISL rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL"), 2);
}

TEST_P(RateTransferTest, SettingsChooseTheBaseTheFormulaAndTheThirdRate) {
    // With these four settings the banknote rates become the base, and 2.5 percent is subtracted
    // and added instead of divided. So 9.8 * 0.975 = 9.555 and 10.4 * 1.025 = 10.66. The third
    // rate comes from the banknote selling column, 10.4, while the fourth keeps the buying rate of
    // 10.
    ASSERT_TRUE(dm().params().WriteParam("Kur", "Komisyon Dahil Orani Kullan", "0"));
    ASSERT_TRUE(dm().params().WriteParam("Kur", "Komisyon Uygulanacak Kur Efektif", "1"));
    ASSERT_TRUE(dm().params().WriteParam("Kur", "Doviz Kurları Alıs ve Satis Komisyon Oranı Yuzdesi", "2,5"));
    ASSERT_TRUE(dm().params().WriteParam("Kur", "KUR3 Yerine Kullanılacak Kur Tipi", "mbefsatis"));
    ASSERT_TRUE(transfer({{"USD", {}, "10", "10.2", "9.8", "10.4"}, {"GBP", {}, "50", "51", "", ""}}));
    const auto usd = stored("USD");
    ASSERT_TRUE(usd);
    EXPECT_DOUBLE_EQ(usd->kur1, 9.555);
    EXPECT_DOUBLE_EQ(usd->kur2, 10.66);
    EXPECT_DOUBLE_EQ(usd->kur3, 10.4);
    EXPECT_DOUBLE_EQ(usd->kur4, 10.0);
    // GBP has no banknote selling rate, so the third rate taken from that column is 0.
    EXPECT_DOUBLE_EQ(stored("GBP")->kur3, 0.0);

    // A name that is not a column of the rates leaves the third rate as the bank's buying rate.
    ASSERT_TRUE(dm().DB().run("DELETE FROM DOVIZISL"));
    ASSERT_TRUE(
        dm().params().WriteParam("Kur", "KUR3 Yerine Kullanılacak Kur Tipi", "KUR1; DELETE FROM DOVIZ"));
    ASSERT_TRUE(transfer({{"USD", {}, "10", "10.2", "9.8", "10.4"}}));
    EXPECT_DOUBLE_EQ(stored("USD")->kur3, 10.0);
    // DOVIZ still has rows, so the text after the semicolon was not run as a statement.
    EXPECT_GT(count("SELECT COUNT(*) FROM DOVIZ"), 0);
}

TEST_P(RateTransferTest, ADayWithRatesIsRefusedAndAnUnconfirmedDayIsLeftAlone) {
    // A TL row on the day still lets the question be asked. Answering No makes the call return
    // false and leaves both tables as they were, with no currency added.
    ASSERT_TRUE(dm().DB().run("INSERT INTO DOVIZISL (TARIH, KODU, KUR1) VALUES (?, 'TL', 1)", {kDay}));
    EXPECT_FALSE(transfer({{"USD", {}, "10", "10.2", "", ""}}, ConfirmResult::No));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZ"), 0);

    // Although it is stored with a time of day, this USD row still falls on kDay and counts as
    // rates already present for the day.
    ASSERT_TRUE(dm().DB().run("INSERT INTO DOVIZISL (TARIH, KODU, KUR1) VALUES (?, 'USD', 30)",
                              {QDateTime(kDay, QTime(10, 0))}));
    // Scripted answers and recorded texts are cleared so that the last check can show that no
    // question came before the error.
    messages().forgetAnswers();
    messages().clear();
    try {
        transfer({{"USD", {}, "10", "10.2", "", ""}});
        FAIL() << "a day with rates was imported again";
    } catch (const MiravaError& e) {
        EXPECT_EQ(e.text(), "Bu Tarihte Kur Zaten Var Öncelikle Bu Kayıtları Siliniz!");
    }
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Question).isEmpty());
}

TEST_P(RateTransferTest, AnUnreadableValueStopsTheTransferKeepingTheRowsBeforeIt) {
    // EUR has an empty selling rate, and the error names it by the code EURO. USD, which comes
    // before it, stays written; GBP and CHF after it are never stored.
    const QVector<BankRate> rates{{"USD", {}, "10", "10.2", "", ""},
                                  {"EUR", {}, "40", "", "", ""},
                                  {"GBP", {}, "50", "51", "", ""},
                                  {"CHF", {}, "", "", "", ""}};
    try {
        transfer(rates);
        FAIL() << "an empty selling rate was taken";
    } catch (const MiravaError& e) {
        EXPECT_TRUE(e.text().contains("EURO")) << e.text().toStdString();
    }
    EXPECT_TRUE(stored("USD"));
    EXPECT_FALSE(stored("EURO"));
    EXPECT_FALSE(stored("GBP"));
}

TEST_P(RateTransferTest, NorthernCyprusRatesAreWrittenPerUnitAndSkippedWhereTheDayHasThem) {
    ASSERT_TRUE(dm().params().WriteParam("Kur", "Doviz Kurları Alıs ve Satis Komisyon Oranı Yuzdesi", "2,5"));
    // A GBP row already on the day makes fromKktc skip GBP, whereas fromTcmb refuses the whole day
    // in the test above.
    ASSERT_TRUE(dm().DB().run("INSERT INTO DOVIZISL (TARIH, KODU, KUR1) VALUES (?, 'GBP', 55)", {kDay}));
    // The last field gives 100 units per quote. Stored rates are per unit, so 21.5 becomes 0.215.
    BankRate yen{"JPY", "JAPON YENI", "21.50000", "21.70000", "21.00000", "22.00000", 100};
    messages().answerConfirm(ConfirmResult::Yes);
    RateTransfer transfer(dm());
    ASSERT_TRUE(transfer.fromKktc(kDay, {{"USD", "ABD DOLARI", "10.00000", "10.10000", "9.90000", "10.20000"},
                                         {"GBP", "STERLIN", "50.00000", "51.00000", "", ""},
                                         yen}));
    // USD and JPY are written; GBP is skipped.
    EXPECT_EQ(transfer.written(), 2);
    // The commission is read as a whole number there: 2,5 is not one, so 3 applies.
    EXPECT_DOUBLE_EQ(stored("USD")->kur1, 9.7087);
    EXPECT_DOUBLE_EQ(stored("USD")->banknoteSelling, 10.2);
    // GBP keeps the 55 that was inserted before the import.
    EXPECT_DOUBLE_EQ(stored("GBP")->kur1, 55.0);
    EXPECT_DOUBLE_EQ(stored("JPY")->kur3, 0.215);
    // A currency new to DOVIZ is added under the name given in the bank's file.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM DOVIZ WHERE KODU = 'JPY' AND ADI = 'JAPON YENI' AND TCMBKODU = 'JPY'"),
        1);
}

TEST_P(RateTransferTest, RatesQuotedPerHundredKeepTheBanksDigitsPerUnit) {
    // Both banks' commission is 3 here; each value is rounded as the bank quotes it, then shared out.
    struct Case {
        bool turkiye;
        BankRate rate;
    };
    // The same quote is imported once through each bank's path, and the expected per-unit values
    // are the same for both.
    const Case cases[] = {
        {true, {"SEK", {}, "21.3456", "21.5432", "21.1", "21.9", 100}},
        {false, {"JPY", "JAPON YENI", "21.34560", "21.54320", "21.10000", "21.90000", 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate.code.toStdString());
        ASSERT_TRUE(dm().DB().run("DELETE FROM DOVIZISL"));
        messages().answerConfirm(ConfirmResult::Yes);
        RateTransfer transfer(dm());
        ASSERT_TRUE(c.turkiye ? transfer.fromTcmb(kDay, TcmbCurrencies::list("EURO", false), {c.rate})
                              : transfer.fromKktc(kDay, {c.rate}));
        const auto rate = stored(c.rate.code);
        ASSERT_TRUE(rate);
        // Dividing by 100 keeps the bank's four decimals as six: 21.3456 becomes 0.213456.
        EXPECT_DOUBLE_EQ(rate->kur3, 0.213456);
        EXPECT_DOUBLE_EQ(rate->kur4, 0.213456);
        EXPECT_DOUBLE_EQ(rate->bankSelling, 0.215432);
        EXPECT_DOUBLE_EQ(rate->banknoteBuying, 0.211);
        // 21.3456 / 1.03 = 20.7239 and 21.5432 * 1.03 = 22.1895 for a hundred.
        EXPECT_DOUBLE_EQ(rate->kur1, 0.207239);
        EXPECT_DOUBLE_EQ(rate->kur2, 0.221895);
    }
}

TEST_P(RateTransferTest, DesksImportingTheSameDayAtOnceWriteEachRateOnce) {
    constexpr int kDesks = 4;
    const QVector<BankRate> rates{{"USD", "DOLAR", "10", "10.2", "", ""},
                                  {"EUR", "EURO", "40", "40.2", "", ""},
                                  {"GBP", "STERLIN", "50", "51", "", ""}};
    std::vector<std::unique_ptr<QThread>> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kDesks; ++t) {
        // Each thread opens its own workstation with its own message service, which answers Yes.
        // The rates and the counter are captured by reference and are used while the test waits
        // for the threads.
        threads.emplace_back(QThread::create([this, t, &rates, &failures] {
            ScriptedMessageService yes;
            yes.answerConfirm(ConfirmResult::Yes);
            auto ws = openWorkstation(QStringLiteral("DESK%1").arg(t), &yes);
            try {
                RateTransfer(*ws).fromKktc(kDay, rates);
            } catch (const MiravaError&) {
                ++failures;
            }
            // Errors reported through the message service count as failures as well as thrown
            // ones.
            failures += static_cast<int>(yes.texts(ScriptedMessageService::Error).size());
        }));
    }
    for (auto& thread : threads)
        thread->start();
    for (auto& thread : threads)
        ASSERT_TRUE(thread->wait());
    EXPECT_EQ(failures, 0);
    // One row per currency, however the four desks interleaved.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL"), 3);
    // Each desk added the currencies it lacked; none of them twice.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZ"), 3);
}

TEST_P(RateTransferTest, CopiesGoToTodayAndToTheNextDay) {
    const QDate today = QDate::currentDate();
    // kDay holds USD and EURO rows. The next day already holds its own EURO row with values from
    // 21 to 27.
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2, KUR3, KUR4, MBDOVSATIS, MBEFALIS, "
        "MBEFSATIS) VALUES (?, 'USD', 1, 2, 3, 4, 5, 6, 7), (?, 'EURO', 11, 12, 13, 14, 15, 16, "
        "17), (?, 'EURO', 21, 22, 23, 24, 25, 26, 27)",
        {kDay, kDay, kDay.addDays(1)}));
    RateCopy copy(dm());
    // The working date is today here, so copying onto today from it must be refused with an error.
    try {
        copy.toToday(dm().ctx().workingDate, today);
        FAIL() << "today was copied onto itself";
    } catch (const MiravaError& e) {
        EXPECT_EQ(e.text(), "Kurları almak istediğiniz güne gidiniz!");
    }
    // No Yes has been scripted yet, so the copy is not confirmed and the call returns false.
    EXPECT_FALSE(copy.toToday(kDay, today));
    messages().answerConfirm(ConfirmResult::Yes);
    ASSERT_TRUE(copy.toToday(kDay, today));
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question).last(),
              "14.12.2026 Tarihli Kurları Bugüne Kopyalamak İstiyor musunuz ?");
    const auto usdToday = stored("USD", today);
    ASSERT_TRUE(usdToday);
    // The fourth rate of 4 reaches today, but bank selling reads 0 there although the source row
    // holds 5.
    EXPECT_DOUBLE_EQ(usdToday->kur4, 4.0);
    EXPECT_DOUBLE_EQ(usdToday->bankSelling, 0.0);

    messages().answerConfirm(ConfirmResult::Yes);
    ASSERT_TRUE(copy.toNextDay(kDay));
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question).last(),
              "Kurlar Kopyalanacak. 14.12.2026 >> 15.12.2026 Emin misiniz?");
    // The next day gets USD, including its banknote selling of 7. The EURO row it already had
    // keeps its own 21.
    EXPECT_DOUBLE_EQ(stored("USD", kDay.addDays(1))->banknoteSelling, 7.0);
    EXPECT_DOUBLE_EQ(stored("EURO", kDay.addDays(1))->kur1, 21.0);
}

// The TEST_P cases above run only through this instantiation.
MIRAVA_ON_BOTH_ENGINES(RateTransferTest);

} // namespace
