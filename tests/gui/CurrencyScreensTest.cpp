/*
 * Checks the daily rate list and the two web rate import screens against a local HTTP server that
 * serves rate XML files. RateFileChoice::forDay gives, for a day and a moment, the address the
 * import will request, so the tests serve exactly those paths. They also write the addresses into
 * the "Kur Oku" parameters the screens read. The tests cover filling DOVIZISL from a bank file,
 * copying rows under the right to add, the default currency list, an unreachable bank, reading for
 * a chosen day, the export of the Northern Cyprus file and files that lack any wanted rate.
 */
#include "currency/CurrencyScreens.h"
#include "currency/RateFileChoice.h"
#include "currency/RateImportScreen.h"
#include "currency/TFKurGir2.h"
#include "currency/TFWebKurOku.h"
#include "currency/TFWebKurOkuKKTC.h"
#include "data/TDDSet.h"
#include "datamodule/ParamStore.h"
#include "foundation/MiravaError.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"
#include "support/DbTest.h"
#include "support/LocalHttpServer.h"
#include "support/ModalAnswer.h"
#include "users/Rights.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>

using namespace mirava;
using namespace mirava::test;

namespace {

// A Turkish central bank file with four currencies, the last one with empty banknote fields;
// importing it yields four rate rows.
const QByteArray kTcmbFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tarih_Date>\n"
    "<Currency CurrencyCode=\"USD\"><Unit>1</Unit><ForexBuying>42.5012</ForexBuying><ForexSelling>42.5778"
    "</ForexSelling><BanknoteBuying>42.4714</BanknoteBuying><BanknoteSelling>42.6417</BanknoteSelling></"
    "Currency>\n"
    "<Currency CurrencyCode=\"EUR\"><Unit>1</Unit><ForexBuying>49.8810</ForexBuying><ForexSelling>49.9709"
    "</ForexSelling><BanknoteBuying>49.8461</BanknoteBuying><BanknoteSelling>50.0458</BanknoteSelling></"
    "Currency>\n"
    "<Currency CurrencyCode=\"GBP\"><Unit>1</Unit><ForexBuying>56.8830</ForexBuying><ForexSelling>57.1795"
    "</ForexSelling><BanknoteBuying>56.8432</BanknoteBuying><BanknoteSelling>57.2653</BanknoteSelling></"
    "Currency>\n"
    "<Currency CurrencyCode=\"CHF\"><Unit>1</Unit><ForexBuying>53.1021</ForexBuying><ForexSelling>53.4435"
    "</ForexSelling><BanknoteBuying></BanknoteBuying><BanknoteSelling></BanknoteSelling></Currency>\n"
    "</Tarih_Date>\n";

// A Northern Cyprus rate file of a day: each row with its symbol, forex buying and forex selling.
QByteArray kktcFile(const QDate& day, const QList<QStringList>& rates) {
    // Each entry of `rates` must hold at least three strings; the symbol also fills the name, and
    // the unit is always 1. An empty list gives a file with no rates.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KKTCMB_Doviz_Kurlari><Kur_Tarihi>" +
                     day.toString("dd/MM/yyyy").toLatin1() + "</Kur_Tarihi><Resmi_Kurlar>";
    for (const QStringList& r : rates)
        xml += QStringLiteral("<Resmi_Kur><Birim>1</Birim><Sembol>%1</Sembol><Isim>%1</Isim><Doviz_Alis>%2"
                              "</Doviz_Alis><Doviz_Satis>%3</Doviz_Satis></Resmi_Kur>")
                   .arg(r[0], r[1], r[2])
                   .toUtf8();
    return xml + "</Resmi_Kurlar></KKTCMB_Doviz_Kurlari>\n";
}

class CurrencyScreensTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(
            applyTables({"DOVIZ", "DOVIZISL", "FORMLAR", "FORMDETAY", "SAYACLAR", "USERD", "CONFIG"}));
        // Registers the currency screens so ScreenOpener::ShowForm can build them by name.
        CurrencyScreens::registerScreens();
    }
    void TearDown() override {
        delete ScreenOpener::instance("TFKurGir2");
        DbTest::TearDown();
    }

    // Opens the daily rate list in mode 0, sized and with pending events processed; returns null
    // if the screen is not a TFKurGir2.
    TFKurGir2* rates() {
        auto* screen = qobject_cast<TFKurGir2*>(ScreenOpener::ShowForm(dm(), "TFKurGir2", 0));
        if (screen) {
            screen->resize(1100, 420);
            QApplication::processEvents();
        }
        return screen;
    }
    void save(QWidget* screen, const QString& name) {
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
    }
    // Finds a menu command by the start of its text, such as its key "F3"; returns null when no
    // action matches.
    QAction* command(TFKurGir2* screen, const QString& prefix) {
        for (QAction* action : screen->findChild<QMenuBar*>("screenMenu")->actions()) {
            if (action->text().startsWith(prefix))
                return action;
        }
        return nullptr;
    }
    // Points the import of a bank at the server; the addresses as the import will ask them.
    RateFileChoice::Inputs bankAt(const LocalHttpServer& server, RateBank bank) {
        RateFileChoice::Inputs addresses;
        if (bank == RateBank::Turkiye) {
            // The Turkish import asks for today.xml beside the configured today.html, as the error
            // text in the unreachable-bank test shows.
            addresses = {bank, server.baseUrl() + "/kurlar/", server.baseUrl() + "/kurlar/today.html", true};
            EXPECT_TRUE(dm().params().WriteParam("Kur Oku", "TCMB Gunluk Kur Ana Url", addresses.baseUrl));
            EXPECT_TRUE(
                dm().params().WriteParam("Kur Oku", "TCMB Gunluk Kur Web Sayfasi", addresses.latestUrl));
        } else {
            addresses = {bank, server.baseUrl(), server.baseUrl() + "/kur/gunluk.xml", true};
            EXPECT_TRUE(
                dm().params().WriteParam("Kur Oku", "KKTCTCMB Gunluk Kur Web Sayfasi", addresses.baseUrl));
            EXPECT_TRUE(
                dm().params().WriteParam("Kur Oku", "KKTCTCMB Gunluk Kur Web Sayfa", addresses.latestUrl));
        }
        return addresses;
    }
    // Serves the file the import chooses for the day, whatever the clock says.
    void serveDay(LocalHttpServer& server, const RateFileChoice::Inputs& addresses, const QDate& day,
                  const QByteArray& file) {
        const QDateTime now = QDateTime::currentDateTime();
        // forDay depends on the moment as well as the day, so the path is served for now and for
        // two minutes later; a reading that starts after the clock has moved on still finds a
        // file.
        for (const QDateTime& at : {now, now.addSecs(120)})
            server.serve(QUrl(RateFileChoice::forDay(day, at, addresses).url).path(), 200, file, "text/xml");
    }
    int ratesOf(const QDate& day) {
        QueryResult rows;
        // A half-open range from the day to the next, so rows with any time of day are counted.
        EXPECT_TRUE(dm().DB().run("SELECT COUNT(*) FROM DOVIZISL WHERE TARIH >= ? AND TARIH < ?",
                                  {day, day.addDays(1)}, &rows));
        return rows.value(0, 0).toInt();
    }
    // Sets both ends of the period and filters again, which reloads the list.
    void period(TFKurGir2* screen, const QDate& first, const QDate& last) {
        screen->findChild<QDateEdit*>("IlkTarih")->setDate(first);
        screen->findChild<QDateEdit*>("SonTarih")->setDate(last);
        screen->Filitrele();
    }
};

TEST_P(CurrencyScreensTest, TheBankImportFillsTodaysRatesInTheDailyList) {
    LocalHttpServer server;
    RateFileChoice::Inputs addresses{RateBank::Turkiye, server.baseUrl() + "/kurlar/",
                                     server.baseUrl() + "/kurlar/today.html", true};
    // Whatever the clock says, the file the import chooses for today holds these rates.
    const QDateTime now = QDateTime::currentDateTime();
    // Both the latest-file path and the dated paths chosen for now and two minutes later serve the
    // same file, so the import succeeds whichever one it asks for.
    server.serve("/kurlar/today.xml", 200, kTcmbFile, "text/xml");
    server.serve(QUrl(RateFileChoice::forDay(now.date(), now, addresses).url).path(), 200, kTcmbFile,
                 "text/xml");
    server.serve(QUrl(RateFileChoice::forDay(now.date(), now.addSecs(120), addresses).url).path(), 200,
                 kTcmbFile, "text/xml");
    ASSERT_TRUE(dm().params().WriteParam("Kur Oku", "TCMB Gunluk Kur Ana Url", addresses.baseUrl));
    ASSERT_TRUE(dm().params().WriteParam("Kur Oku", "TCMB Gunluk Kur Web Sayfasi", addresses.latestUrl));

    TFKurGir2* screen = rates();
    ASSERT_TRUE(screen);
    // Yes is queued for the confirmation the import asks for before it writes.
    messages().answerConfirm(ConfirmResult::Yes);
    command(screen, "F3")->trigger();
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).isEmpty())
        << messages().texts(ScriptedMessageService::Error).join('\n').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL"), 4);
    EXPECT_EQ(screen->tDBG().recordCount(), 4);
    // The bank's EUR code is stored against the currency code EURO, with the bank code kept in
    // TCMBKODU.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZ WHERE KODU = 'EURO' AND TCMBKODU = 'EUR'"), 1);
    save(screen, "TFKurGir2.png");
}

TEST_P(CurrencyScreensTest, CopiesFollowTheRowAndTheRangeAndNeedTheRightToAdd) {
    const QDate day(2026, 12, 10);
    ASSERT_TRUE(dm().DB().run("INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2, KUR3, KUR4, MBDOVSATIS) VALUES "
                              "(?, 'USD', 41, 43, 42, 42, 42.5), (?, 'EURO', 48, 50, 49, 49, 49.5)",
                              {day, day}));
    TFKurGir2* screen = rates();
    ASSERT_TRUE(screen);
    // The list's opening period does not include the seeded day, so it starts empty until the
    // period is set.
    EXPECT_EQ(screen->tDBG().recordCount(), 0);
    period(screen, day, day);
    ASSERT_EQ(screen->tDBG().recordCount(), 2);

    messages().answerConfirm(ConfirmResult::Yes);
    command(screen, "F4")->trigger();
    // This copy adds two rows that keep MBDOVSATIS, raising that count from 2 to 4.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL WHERE MBDOVSATIS > 0"), 4);
    messages().answerConfirm(ConfirmResult::Yes);
    command(screen, "F2")->trigger();
    // The other copy adds two more rows, six in all; those two have no MBDOVSATIS.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL WHERE KUR1 > 0"), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL WHERE MBDOVSATIS IS NULL"), 2);

    // A desk without the right to add rates copies nothing, whichever way it asks.
    dm().ctx().User = "AYSE";
    dm().ctx().UserG = "G";
    dm().ctx().authorityLevel = 0;
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO USERD (KODU, FORM, LISTE, YENILE) VALUES ('G', 'Gunluk Kur Girisi', 1, 1)"));
    ClearRightsCache();
    delete screen;
    screen = rates();
    ASSERT_TRUE(screen);
    period(screen, day, day);
    messages().clear();
    messages().answerConfirm(ConfirmResult::Yes);
    // With no right to add, the command is disabled and triggering it does nothing, the direct
    // calls throw, no row is added and no question is asked.
    EXPECT_FALSE(command(screen, "F4")->isEnabled());
    command(screen, "F4")->trigger();
    EXPECT_THROW(screen->copyToNextDay(), MiravaError);
    EXPECT_THROW(screen->copyToToday(), MiravaError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL"), 6);
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Question).isEmpty());
}

TEST_P(CurrencyScreensTest, TheCurrencyListStartsWithTheUsualFour) {
    // DOVIZ is empty after SetUp, as the last test's count shows, so the four codes counted here
    // are there after opening the screen.
    auto* screen = ScreenOpener::ShowForm(dm(), "TFDoviz", 0);
    ASSERT_TRUE(screen);
    QApplication::processEvents();
    EXPECT_EQ(qobject_cast<TFStdDev*>(screen)->tDBG().recordCount(), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZ WHERE KODU IN ('TL', 'USD', 'EURO', 'GBP')"), 4);
    delete screen;
}

TEST_P(CurrencyScreensTest, AnUnreachableBankOffersManualEntry) {
    LocalHttpServer server;
    ASSERT_TRUE(
        dm().params().WriteParam("Kur Oku", "TCMB Gunluk Kur Ana Url", server.baseUrl() + "/kurlar/"));
    ASSERT_TRUE(dm().params().WriteParam("Kur Oku", "TCMB Gunluk Kur Web Sayfasi",
                                         server.baseUrl() + "/kurlar/today.html"));
    // The server serves nothing, so the request gets a 404; No is queued for the offer of manual
    // entry.
    messages().answerConfirm(ConfirmResult::No);
    TFWebKurOku screen(dm());
    screen.show();
    // Events are processed up to 20 times, stopping as soon as the question has been asked.
    for (int i = 0; i < 20 && messages().texts(ScriptedMessageService::Question).isEmpty(); ++i)
        QApplication::processEvents();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error).value(0),
              "<" + server.baseUrl() + "/kurlar/today.xml> Sayfa Açılamadı. (HTTP 404)");
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList{"Merkez Bankası Sayfasına Ulaşılamadı, Kurları Manual Girmek İster Misiniz?"});
    // Declining manual entry leaves the screen open and writes no rates.
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL"), 0);
}

TEST_P(CurrencyScreensTest, RatesReadForADayAreWrittenUnderThatDayAndADateChangeAsksForANewReading) {
    const QDate monday(2026, 12, 14);
    const QDate tuesday = monday.addDays(1);
    for (const RateBank bank : {RateBank::Turkiye, RateBank::NorthernCyprus}) {
        SCOPED_TRACE(bank == RateBank::Turkiye ? "Türkiye" : "Northern Cyprus");
        // Both banks run in one database, so rates left by the first pass are cleared first.
        ASSERT_TRUE(dm().DB().run("DELETE FROM DOVIZISL"));
        LocalHttpServer server;
        const RateFileChoice::Inputs addresses = bankAt(server, bank);
        const QByteArray file = bank == RateBank::Turkiye
                                    ? kTcmbFile
                                    : kktcFile(monday.addDays(-3), {{"USD", "42.5012", "42.5778"},
                                                                    {"GBP", "56.8830", "57.1795"}});
        serveDay(server, addresses, monday, file);
        serveDay(server, addresses, tuesday, file);
        std::unique_ptr<RateImportScreen> screen;
        if (bank == RateBank::Turkiye)
            screen = std::make_unique<TFWebKurOku>(dm());
        else
            screen = std::make_unique<TFWebKurOkuKKTC>(dm());
        auto* transfer = screen->findChild<QPushButton*>("btnAktar");
        screen->setDay(monday);
        // The Türkiye screen offers the transfer at once; declined, the rows stay on the screen.
        messages().answerConfirm(ConfirmResult::No);
        ASSERT_TRUE(screen->readDay());
        // Answers left unused are dropped, so they cannot answer a later question.
        messages().forgetAnswers();
        EXPECT_FALSE(screen->rows().isEmpty());
        EXPECT_TRUE(transfer->isEnabled());

        // A new day drops the rows read for the previous day, empties the grid and disables the
        // transfer until the new day is read.
        screen->setDay(tuesday);
        EXPECT_TRUE(screen->rows().isEmpty());
        EXPECT_EQ(screen->findChild<QTableWidget*>("grdKurlar")->rowCount(), 0);
        EXPECT_FALSE(transfer->isEnabled());
        EXPECT_EQ(screen->statusText(),
                  "Tarih değişti: 14.12.2026 için okunan kurlar bırakıldı; 15.12.2026 tarihli kurları "
                  "aktarmak için önce \"Tarihli Kurları Oku\" ile okuyunuz.");
        messages().answerConfirm(ConfirmResult::Yes);
        // Transferring with no rows read for the day shown throws, even with Yes queued, and
        // writes nothing.
        EXPECT_THROW(screen->transfer(), MiravaError);
        messages().forgetAnswers();
        EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL"), 0);

        // Read again, they go under the day shown.
        messages().answerConfirm(ConfirmResult::Yes);
        messages().answerConfirm(ConfirmResult::Yes);
        ASSERT_TRUE(screen->readDay());
        if (bank == RateBank::NorthernCyprus)
            transfer->click();
        messages().forgetAnswers();
        // All rates go under Tuesday, the day shown: four from the Turkish file and the two in the
        // Northern Cyprus file, with none under Monday.
        EXPECT_EQ(ratesOf(tuesday), 2 + (bank == RateBank::Turkiye ? 2 : 0));
        EXPECT_EQ(ratesOf(monday), 0);
    }
}

TEST_P(CurrencyScreensTest, TheNorthernCyprusFileReadOnOpeningIsKeptUnderTheDayItHolds) {
    LocalHttpServer server;
    const RateFileChoice::Inputs addresses = bankAt(server, RateBank::NorthernCyprus);
    const QDate today = QDate::currentDate();
    // The file that holds today's rates is the one the bank announced the business day before.
    const QDate announced = RateFileChoice::forDay(today, QDateTime(today, QTime(16, 0)), addresses).fileDay;
    const QByteArray file = kktcFile(announced, {{"USD", "42.5012", "42.5778"}});
    // The latest-file path serves it too, since the screen reads on opening.
    server.serve("/kur/gunluk.xml", 200, file, "text/xml");
    serveDay(server, addresses, today, file);
    TFWebKurOkuKKTC screen(dm());
    screen.show();
    // Events are processed up to 50 times, until the reading started by showing the screen has
    // produced rows.
    for (int i = 0; i < 50 && screen.rows().isEmpty(); ++i)
        QApplication::processEvents();
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).isEmpty())
        << messages().texts(ScriptedMessageService::Error).join('\n').toStdString();
    ASSERT_EQ(screen.rows().size(), 1);
    const QDir exports(home() + "/EXPORT");
    // The kept copy is named after the date the file holds, not after today, as kur followed by
    // ddMMyyyy.
    EXPECT_EQ(exports.entryList({"kur*.xml"}), QStringList{"kur" + announced.toString("ddMMyyyy") + ".xml"});
}

TEST_P(CurrencyScreensTest, AFileWithoutTheRatesLookedForIsRefusedOnTheScreenAndWritesNothing) {
    const QDate monday(2026, 12, 14);
    for (const RateBank bank : {RateBank::Turkiye, RateBank::NorthernCyprus}) {
        SCOPED_TRACE(bank == RateBank::Turkiye ? "Türkiye" : "Northern Cyprus");
        LocalHttpServer server;
        const RateFileChoice::Inputs addresses = bankAt(server, bank);
        const QString fileUrl = RateFileChoice::forDay(monday, QDateTime::currentDateTime(), addresses).url;
        // The Turkish file has only JPY and the Northern Cyprus file has no rates at all; both are
        // dated 11.12.2026.
        const QByteArray file =
            bank == RateBank::Turkiye
                ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tarih_Date Tarih=\"11.12.2026\">"
                  "<Currency CurrencyCode=\"JPY\"><Unit>100</Unit><ForexBuying>27.3390</ForexBuying>"
                  "<ForexSelling>27.5202</ForexSelling></Currency></Tarih_Date>\n"
                : kktcFile(QDate(2026, 12, 11), {});
        serveDay(server, addresses, monday, file);
        std::unique_ptr<RateImportScreen> screen;
        if (bank == RateBank::Turkiye)
            screen = std::make_unique<TFWebKurOku>(dm());
        else
            screen = std::make_unique<TFWebKurOkuKKTC>(dm());
        screen->setDay(monday);
        messages().clear();
        messages().answerConfirm(ConfirmResult::Yes);
        screen->findChild<QPushButton*>("btnOku")->click();
        messages().forgetAnswers();
        // The error names the file's own date, what was lacking and the address read, which is the
        // one forDay gave for Monday.
        const QString lacking = bank == RateBank::Turkiye
                                    ? "USD, EUR, GBP, CHF, DKK, SEK, NOK, SAR, RUB dövizlerinin hiçbirinin"
                                    : "hiçbir resmi kurun";
        EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
                  QStringList{"11.12.2026 tarihli kur dosyasında " + lacking +
                              " döviz alış kuru bulunamadı. (" + fileUrl + ")"});
        EXPECT_TRUE(screen->rows().isEmpty());
        EXPECT_FALSE(screen->findChild<QPushButton*>("btnAktar")->isEnabled());
        // A refused file writes neither currencies nor rates, and the transfer stays disabled.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZ"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL"), 0);
    }
}

// Instantiates the parameterised suite so each test runs on both database engines.
MIRAVA_ON_BOTH_ENGINES(CurrencyScreensTest);

} // namespace
