/*
 * Exercises RateImport against a local HTTP server and the rates command run as a separate
 * program. The fetch tests check which paths are requested for a day and time, and when the latest
 * file stands in for a missing dated one. The page test checks reading values at fixed positions.
 * The command tests import a file into DOVIZISL and DOVIZ, then read a rate back. tcmbRates and
 * turkiye build a Türkiye XML body and settings aimed at the local server.
 */
#include "currency/RateImport.h"
#include "datamodule/ParamStore.h"
#include "support/DbTest.h"
#include "support/LocalHttpServer.h"
#include "support/ProgramRun.h"

#include <QFile>

using namespace mirava;
using namespace mirava::test;

namespace {

// A rate file of the Türkiye bank: each currency with its forex and banknote buying and selling.
QByteArray tcmbRates(const QList<QStringList>& currencies) {
    // The date attribute is fixed, and each currency row must hold five entries: code, forex
    // buying and selling, banknote buying and selling; an empty entry leaves its element empty.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tarih_Date Tarih=\"11.12.2026\">\n";
    for (const QStringList& c : currencies)
        xml += QStringLiteral(
                   "<Currency Kod=\"%1\" CurrencyCode=\"%1\"><Unit>1</Unit><ForexBuying>%2</ForexBuying>"
                   "<ForexSelling>%3</ForexSelling><BanknoteBuying>%4</BanknoteBuying>"
                   "<BanknoteSelling>%5</BanknoteSelling></Currency>\n")
                   .arg(c[0], c[1], c[2], c[3], c[4])
                   .toUtf8();
    return xml + "</Tarih_Date>\n";
}

// The four address members are bank, base, latest address and XML mode, both addresses pointing at
// the local server.
RateImportSettings turkiye(const LocalHttpServer& server) {
    RateImportSettings settings;
    settings.addresses = {RateBank::Turkiye, server.baseUrl() + "/kurlar/",
                          server.baseUrl() + "/kurlar/today.html", true};
    return settings;
}

TEST(RateImportFetchTest, TheDaysFileIsFetchedAndAMissingDatedFileGivesWayToTheLatestRates) {
    LocalHttpServer server;
    server.serve("/kurlar/today.xml", 200, "latest");
    server.serve("/kurlar/202612/11122026.xml", 200, "friday");
    const QDate monday(2026, 12, 14);
    struct Case {
        QDate day;
        QDateTime now;
        QStringList requested;
        QByteArray body;
    };
    // Monday before 15:30 asks only for the latest file, and Monday asked Tuesday and Sunday asked
    // Monday both ask for Friday's dated file. In the last case the dated file is not served, so
    // its 404 is followed by a request for the latest file, whose body is returned.
    const Case cases[] = {
        {monday, QDateTime(monday, QTime(10, 0)), {"/kurlar/today.xml"}, "latest"},
        {monday, QDateTime(monday.addDays(1), QTime(9, 0)), {"/kurlar/202612/11122026.xml"}, "friday"},
        {monday.addDays(-1), QDateTime(monday, QTime(9, 0)), {"/kurlar/202612/11122026.xml"}, "friday"},
        // The Tuesday's file (of Monday, a holiday here) is missing: the latest rates stand in.
        {monday.addDays(2),
         QDateTime(monday.addDays(3), QTime(9, 0)),
         {"/kurlar/202612/15122026.xml", "/kurlar/today.xml"},
         "latest"},
    };
    // One RateImport serves every case, so each case compares only the requests it added to the
    // server's log.
    const RateImport import(turkiye(server));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString().toStdString() + " asked " + c.now.toString().toStdString());
        const QStringList before = server.requestedPaths();
        QString failure;
        const auto document = import.fetch(c.day, c.now, &failure);
        ASSERT_TRUE(document) << failure.toStdString();
        EXPECT_EQ(document->body, c.body);
        EXPECT_EQ(server.requestedPaths().mid(before.size()), c.requested);
    }
}

TEST(RateImportFetchTest, NothingAnsweringLeavesTheAddressForTheUser) {
    LocalHttpServer server;
    QString failure;
    const QDate monday(2026, 12, 14);
    // Nothing is served, so both the dated and the latest request fail and fetch returns an empty
    // result.
    EXPECT_FALSE(
        RateImport(turkiye(server)).fetch(monday, QDateTime(monday.addDays(1), QTime(9, 0)), &failure));
    // The failure names the last address tried in angle brackets, followed by the HTTP status.
    EXPECT_TRUE(failure.startsWith("<" + server.baseUrl() + "/kurlar/today.xml> Sayfa Açılamadı. (HTTP 404)"))
        << failure.toStdString();
    EXPECT_EQ(server.requestedPaths(), (QStringList{"/kurlar/202612/11122026.xml", "/kurlar/today.xml"}));
    // probeLatest's message starts with the same bracketed latest address.
    EXPECT_TRUE(
        RateImport(turkiye(server)).probeLatest().startsWith("<" + server.baseUrl() + "/kurlar/today.xml>"));

    // The other bank has no stand-in for a missing dated file.
    RateImportSettings cyprus;
    cyprus.addresses = {RateBank::NorthernCyprus, server.baseUrl(), server.baseUrl() + "/kur/gunluk.xml",
                        true};
    server.serve("/kur/gunluk.xml", 200, "latest");
    const QStringList before = server.requestedPaths();
    // For Northern Cyprus, fetch fails after the dated request alone, even though the latest file
    // is served.
    EXPECT_FALSE(RateImport(cyprus).fetch(monday, QDateTime(monday.addDays(1), QTime(9, 0)), &failure));
    EXPECT_EQ(server.requestedPaths().mid(before.size()), QStringList{"/kur2026/kur11122026.xml"});
}

TEST(RateImportFetchTest, ThePageModeReadsTheValuesAtTheirPositions) {
    RateImportSettings settings;
    settings.addresses = {RateBank::Turkiye, "http://127.0.0.1/kurlar/", "http://127.0.0.1/kurlar/today.html",
                          false};
    // Each value starts where the positions say, counted from the currency's "XXX/TRY".
    const auto line = [](const QString& code, const QStringList& values) {
        // The line starts with the code and /TRY, and padding to one less than each start makes
        // the value begin at that 1-based column.
        QString text = code + "/TRY";
        // The four starts hold forex buying, forex selling, banknote buying and banknote selling,
        // in that order, as the checks below read them back.
        const int starts[] = {45, 58, 76, 87};
        for (int i = 0; i < 4; ++i)
            text = text.leftJustified(starts[i] - 1, u' ') + values[i];
        return text + "\n";
    };
    const QString page = "<html><body><pre>" + line("USD", {"42.5012", "42.5778", "42.4714", "42.6417"}) +
                         line("EUR", {"49.8810", "49.9709", "", ""}) + "</pre></body></html>";
    // read takes the fetched document as address, an empty second member and body, and parses it
    // in the page mode the settings give.
    const QVector<BankRate> rows =
        RateImport(settings).read({settings.addresses.latestUrl, {}, page.toUtf8()});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].code, "USD");
    EXPECT_EQ(rows[0].banknoteSelling, "42.6417");
    EXPECT_EQ(rows[1].code, "EUR");
    EXPECT_EQ(rows[1].forexSelling, "49.9709");
    // A blank position gives an empty string and does not drop the row.
    EXPECT_TRUE(rows[1].banknoteBuying.isEmpty());
}

class RatesCommandTest : public DbTest {
protected:
    // Runs the program with the test's home folder and the rates command, returning its exit
    // status and output.
    ProgramRun rates(const QStringList& args) {
        return ProgramRun::mirava(QStringList{"--home", home(), "rates"} + args);
    }
    // Reads one DOVIZISL column for a currency code; -1 means no row.
    double rate(const QString& column, const QString& code) {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run("SELECT " + column + " FROM DOVIZISL WHERE KODU = ?", {code}, &rows));
        return rows.isEmpty() ? -1 : rows.value(0, 0).toDouble();
    }
};

TEST_P(RatesCommandTest, ImportWritesTheBanksRatesOnceAndGetReadsThem) {
    LocalHttpServer server;
    // USD has no banknote values, one empty and one a space, EUR has all four, and GBP only forex
    // buying.
    server.serve("/kurlar/202612/11122026.xml", 200,
                 tcmbRates({{"USD", "10.0000", "10.1000", "", " "},
                            {"EUR", "40.0000", "40.4000", "39.9000", "40.6000"},
                            {"GBP", "50.0000", "", "", ""}}));
    // The base address parameter points the import at the local server.
    ASSERT_TRUE(
        dm().params().WriteParam("Kur Oku", "TCMB Gunluk Kur Ana Url", server.baseUrl() + "/kurlar/"));

    // Without --yes the import refuses with status 1.
    const ProgramRun refused = rates({"import", "--date", "2026-12-14"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("--yes")) << refused.err.toStdString();

    const ProgramRun first = rates({"import", "--date", "2026-12-14", "--yes"});
    // The run still writes rates but ends with status 1, and its error names GBP, the currency
    // with only forex buying.
    EXPECT_EQ(first.status, 1) << first.out.toStdString();
    EXPECT_TRUE(first.err.contains("GBP")) << first.err.toStdString();
    // KUR1 falls below forex buying and KUR2 rises above forex selling: 10.0000 gives 9.7087 and
    // 10.1000 gives 10.403.
    EXPECT_DOUBLE_EQ(rate("KUR1", "USD"), 9.7087);
    EXPECT_DOUBLE_EQ(rate("KUR2", "USD"), 10.403);
    // Blank banknote values are stored as 0.
    EXPECT_DOUBLE_EQ(rate("MBEFALIS", "USD"), 0.0);
    EXPECT_DOUBLE_EQ(rate("MBEFSATIS", "USD"), 0.0);
    // EUR is stored under the code EURO.
    EXPECT_DOUBLE_EQ(rate("MBEFALIS", "EURO"), 39.9);
    // GBP gets no DOVIZISL row.
    EXPECT_DOUBLE_EQ(rate("KUR1", "GBP"), -1);

    // A second import for the same day is refused with the existing-rates message.
    const ProgramRun again = rates({"import", "--date", "2026-12-14", "--yes"});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains("Bu Tarihte Kur Zaten Var Öncelikle Bu Kayıtları Siliniz!"))
        << again.err.toStdString();

    // With --kind 2 get reads KUR2's 10.403, and a day after the import day still finds the
    // imported rate.
    const ProgramRun read = rates({"get", "USD", "--date", "2026-12-20", "--kind", "2"});
    EXPECT_EQ(read.status, 0) << read.err.toStdString();
    EXPECT_EQ(read.out, "10.4030\n");
    // A day before any imported rate prints NULL.
    EXPECT_EQ(rates({"get", "USD", "--date", "2026-12-13"}).out, "NULL\n");
    // TL reads as 1.0000.
    EXPECT_EQ(rates({"get", "TL"}).out, "1.0000\n");
    // get without a currency code ends with status 2.
    EXPECT_EQ(rates({"get"}).status, 2);
}

TEST_P(RatesCommandTest, ASavedNorthernCyprusFileIsImportedPerUnit) {
    const QString file = home() + "/kur11122026.xml";
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    // A Northern Cyprus file with a unit of 1 for USD and 100 for JPY, and JPY's banknote values
    // empty.
    saved.write(
        "<?xml version=\"1.0\" "
        "encoding=\"UTF-8\"?>\n<KKTCMB_Doviz_Kurlari><Kur_Tarihi>11/12/2026</Kur_Tarihi>"
        "<Resmi_Kurlar><Resmi_Kur><Birim>1</Birim><Sembol>USD</Sembol><Isim>ABD DOLARI</Isim>"
        "<Doviz_Alis>10.00000</Doviz_Alis><Doviz_Satis>10.10000</Doviz_Satis><Efektif_Alis>9.90000"
        "</Efektif_Alis><Efektif_Satis>10.20000</Efektif_Satis></Resmi_Kur><Resmi_Kur><Birim>100</Birim>"
        "<Sembol>JPY</Sembol><Isim>JAPON YENİ</Isim><Doviz_Alis>21.50000</Doviz_Alis><Doviz_Satis>21.70000"
        "</Doviz_Satis><Efektif_Alis></Efektif_Alis><Efektif_Satis></Efektif_Satis></Resmi_Kur>"
        "</Resmi_Kurlar></KKTCMB_Doviz_Kurlari>\n");
    saved.close();
    // --file reads the saved file instead of fetching one.
    const ProgramRun run =
        rates({"import", "--bank", "kktc", "--date", "2026-12-14", "--file", file, "--yes"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The message names the asked day, not the file's day, and counts both rates.
    EXPECT_TRUE(run.out.contains("14.12.2026 Tarihli Kurlar Aktarıldı. (2 rates)")) << run.out.toStdString();
    // JPY's forex buying 21.5 over its unit of 100 gives 0.215.
    EXPECT_DOUBLE_EQ(rate("KUR3", "JPY"), 0.215);
    // USD's buying of 10.00 gives the same 9.7087 as the Türkiye file's 10.0000.
    EXPECT_DOUBLE_EQ(rate("KUR1", "USD"), 9.7087);
    // The currency is added to DOVIZ with the name the file gives it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZ WHERE KODU = 'JPY' AND ADI = 'JAPON YENİ'"), 1);
}

TEST_P(RatesCommandTest, AFileWithoutTheRatesLookedForFailsAndWritesNothing) {
    LocalHttpServer server;
    // Friday's file of the Türkiye bank has the dollar without its buying rate and otherwise only
    // currencies the import does not read.
    server.serve("/kurlar/202612/11122026.xml", 200,
                 tcmbRates({{"USD", "", "", "", ""},
                            {"JPY", "27.3390", "27.5202", "27.1476", "27.6307"},
                            {"KWD", "138.1125", "139.9221", "", ""}}));
    ASSERT_TRUE(
        dm().params().WriteParam("Kur Oku", "TCMB Gunluk Kur Ana Url", server.baseUrl() + "/kurlar/"));
    // The Cyprus file has USD with empty buying and selling values.
    const QString cyprus = home() + "/kur11122026.xml";
    QFile saved(cyprus);
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KKTCMB_Doviz_Kurlari><Kur_Tarihi>11/12/2026"
                "</Kur_Tarihi><Resmi_Kurlar><Resmi_Kur><Birim>1</Birim><Sembol>USD</Sembol><Isim>ABD DOLARI"
                "</Isim><Doviz_Alis></Doviz_Alis><Doviz_Satis></Doviz_Satis></Resmi_Kur></Resmi_Kurlar>"
                "</KKTCMB_Doviz_Kurlari>\n");
    saved.close();
    struct Case {
        QStringList args;
        QString reason;
    };
    // Each reason says what was looked for and ends with the file's address or path in
    // parentheses; the Türkiye reason lists the nine currencies the import reads.
    const Case cases[] = {
        {{"import", "--date", "2026-12-14", "--yes"},
         "11.12.2026 tarihli kur dosyasında USD, EUR, GBP, CHF, DKK, SEK, NOK, SAR, RUB dövizlerinin "
         "hiçbirinin döviz alış kuru bulunamadı. (" +
             server.baseUrl() + "/kurlar/202612/11122026.xml)"},
        {{"import", "--bank", "kktc", "--date", "2026-12-14", "--file", cyprus, "--yes"},
         "11.12.2026 tarihli kur dosyasında hiçbir resmi kurun döviz alış kuru bulunamadı. (" + cyprus + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun run = rates(c.args);
        EXPECT_EQ(run.status, 1) << run.out.toStdString();
        // Errors carry the program-name prefix and end with a newline.
        EXPECT_TRUE(run.err.contains("mirava: " + c.reason + "\n")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        // Only the local currency, which every start makes sure of.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZ WHERE KODU <> 'TL'"), 0);
        // DOVIZISL gains no row either, so a failed file writes nothing.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL"), 0);
    }
}

// Instantiates this fixture's parameterised tests through the project macro.
MIRAVA_ON_BOTH_ENGINES(RatesCommandTest);

} // namespace
