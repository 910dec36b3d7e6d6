/*
 * Checks TcmbRateFile's two readers of the central bank's rate data, plus the HtmlBodyText step
 * that turns a page into text lines. tcmbFile builds one XML document whose declaration and franc
 * name vary by test. tcmbHtmlLine builds one line of the fixed-column page from HtmlPositions
 * starts. fromXml and fromHtml each get a list of wanted codes and must return rows in that list's
 * order, leaving out codes the input lacks. fromXml also reports failures through its error
 * string, and HtmlBodyText::of is checked alone and then fed into fromHtml.
 */
#include "currency/TcmbRateFile.h"
#include "currency/HtmlBodyText.h"

#include <gtest/gtest.h>

namespace mirava {
namespace {

// The bank's file with the given declaration and the bytes of the Swiss franc's Turkish name, which
// differ between the encodings.
QByteArray tcmbFile(const QByteArray& start, const QByteArray& francName) {
    // The document puts an XAU Notice before the first Currency and pads the USD buying rate with
    // spaces. It also gives XDR a non-numeric unit and self-closing, empty and whitespace-only
    // rates, so one file covers the trimming, unit and empty-value checks.
    return start +
           "<?xml-stylesheet type=\"text/xsl\" href=\"isokur.xsl\"?>\n"
           "<Tarih_Date Tarih=\"16.12.2026\" Date=\"12/16/2026\" Bulten_No=\"2026/236\">\n"
           "  <Notice CurrencyCode=\"XAU\"><ForexBuying>1.0000</ForexBuying></Notice>\n"
           "  <Currency CrossOrder=\"0\" Kod=\"USD\" CurrencyCode=\"USD\">\n"
           "    <Unit>1</Unit><Isim>ABD DOLARI</Isim><CurrencyName>US DOLLAR</CurrencyName>\n"
           "    <ForexBuying> 42.5012 </ForexBuying><ForexSelling>42.5778</ForexSelling>\n"
           "    <BanknoteBuying>42.4714</BanknoteBuying><BanknoteSelling>42.6417</BanknoteSelling>\n"
           "  </Currency>\n"
           "  <Currency CrossOrder=\"4\" Kod=\"CHF\" CurrencyCode=\"CHF\">\n"
           "    <Unit>1</Unit><Isim>" +
           francName +
           "</Isim><CurrencyName>SWISS FRANK</CurrencyName>\n"
           "    <ForexBuying>53.1021</ForexBuying><ForexSelling>53.4435</ForexSelling>\n"
           "    <BanknoteBuying>53.0650</BanknoteBuying><BanknoteSelling>53.5237</BanknoteSelling>\n"
           "  </Currency>\n"
           "  <Currency CrossOrder=\"9\" Kod=\"JPY\" CurrencyCode=\"JPY\">\n"
           "    <Unit>100</Unit><Isim>JAPON YENİ</Isim><CurrencyName>JAPENESE YEN</CurrencyName>\n"
           "    <ForexBuying>27.3390</ForexBuying><ForexSelling>27.5202</ForexSelling>\n"
           "    <BanknoteBuying>27.1476</BanknoteBuying><BanknoteSelling>27.6307</BanknoteSelling>\n"
           "  </Currency>\n"
           "  <Currency CrossOrder=\"17\" Kod=\"XDR\" CurrencyCode=\"XDR\">\n"
           "    <Unit>x</Unit><Isim>ÖZEL ÇEKME HAKKI</Isim><CurrencyName>SPECIAL DRAWING "
           "RIGHT</CurrencyName>\n"
           "    <ForexBuying>58.1134</ForexBuying><ForexSelling/>\n"
           "    <BanknoteBuying></BanknoteBuying><BanknoteSelling>  \n  </BanknoteSelling>\n"
           "  </Currency>\n"
           "</Tarih_Date>\n";
}

// Shared by every test that wants the plain UTF-8 form, so the encoding test can vary the
// declaration alone.
const QByteArray kTcmbUtf8Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

TEST(TcmbRateFileTest, XmlGivesTheRequestedCurrenciesInTheirOrderWithTheirTextsTrimmed) {
    QString error;
    // The codes are asked for in an order unlike the file's (USD, CHF, JPY, XDR), so the result
    // order shows that the request list, not the file, decides it.
    const QVector<BankRate> rates = TcmbRateFile::fromXml(tcmbFile(kTcmbUtf8Declaration, "İSVİÇRE FRANGI"),
                                                          {"JPY", "RUB", "USD", "XDR"}, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rates.size(), 3); // no row for RUB, which the file does not hold
    EXPECT_EQ(rates[0].code, "JPY");
    EXPECT_EQ(rates[0].name, "JAPON YENİ");
    EXPECT_EQ(rates[0].unit, 100);
    EXPECT_EQ(rates[0].forexBuying, "27.3390");
    EXPECT_EQ(rates[0].forexSelling, "27.5202");
    EXPECT_EQ(rates[0].banknoteBuying, "27.1476");
    EXPECT_EQ(rates[0].banknoteSelling, "27.6307");
    EXPECT_EQ(rates[1].code, "USD");
    EXPECT_EQ(rates[1].forexBuying, "42.5012");
    EXPECT_EQ(rates[1].unit, 1);
    EXPECT_EQ(rates[2].code, "XDR");
    EXPECT_EQ(rates[2].forexBuying, "58.1134");
    // A self-closing element, an empty one and one holding only spaces and a line feed all come
    // back as the same empty string.
    EXPECT_EQ(rates[2].forexSelling, "");
    EXPECT_EQ(rates[2].banknoteBuying, "");
    EXPECT_EQ(rates[2].banknoteSelling, "");
    EXPECT_EQ(rates[2].unit, 1); // not a number
}

// XAU appears only in the Notice ahead of the first Currency, so asking for it yields nothing,
// while CHF is still found.
TEST(TcmbRateFileTest, XmlReadsOnlyFromTheFirstCurrencyOn) {
    QString error;
    const QVector<BankRate> rates =
        TcmbRateFile::fromXml(tcmbFile(kTcmbUtf8Declaration, "İSVİÇRE FRANGI"), {"XAU", "CHF"}, &error);
    ASSERT_EQ(rates.size(), 1);
    EXPECT_EQ(rates[0].code, "CHF");
    EXPECT_EQ(rates[0].forexBuying, "53.1021");
}

TEST(TcmbRateFileTest, XmlIsDecodedAsTheFileSays) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The first three cases use UTF-8 text; without a declaration the XML default of UTF-8 must
    // apply, and the mark must not break parsing. The last case gives the same name as single-byte
    // ISO-8859-9 bytes, which must decode to the identical string.
    const Case cases[] = {
        {"UTF-8", tcmbFile(kTcmbUtf8Declaration, "İSVİÇRE FRANGI ğış ĞŞ")},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF" + tcmbFile(kTcmbUtf8Declaration, "İSVİÇRE FRANGI ğış ĞŞ")},
        {"no declaration", tcmbFile("", "İSVİÇRE FRANGI ğış ĞŞ")},
        {"ISO-8859-9", tcmbFile("<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>\n",
                                "\xDDSV\xDD\xC7RE FRANGI \xF0\xFD\xFE \xD0\xDE")},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case name, since all cases share one test.
        SCOPED_TRACE(c.what);
        QString error;
        const QVector<BankRate> rates = TcmbRateFile::fromXml(c.bytes, {"CHF", "USD"}, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        // A failed ASSERT leaves the whole test function, so the remaining cases are not run.
        ASSERT_EQ(rates.size(), 2);
        EXPECT_EQ(rates[0].name, "İSVİÇRE FRANGI ğış ĞŞ");
        EXPECT_EQ(rates[1].name, "ABD DOLARI");
    }
}

TEST(TcmbRateFileTest, XmlThatCannotBeReadGivesNoRowsAndTheReason) {
    // The file is whole but names an encoding with no decoder, unlike the cut copy that is valid
    // up to 600 bytes and then stops mid-document.
    const QByteArray unknownEncoding = tcmbFile("<?xml version=\"1.0\" encoding=\"X-NO-SUCH\"?>\n", "FRANK");
    const QByteArray cut = tcmbFile(kTcmbUtf8Declaration, "FRANK").left(600);
    // Truncated XML, an unknown encoding, empty input and an HTML error page must each give no
    // rows together with a non-empty reason.
    for (const QByteArray& bytes : {cut, unknownEncoding, QByteArray(), QByteArray("<html><body>Hata")}) {
        QString error;
        EXPECT_TRUE(TcmbRateFile::fromXml(bytes, {"USD"}, &error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
}

// A line of the bank's fixed-column page: the values at the given 1-based positions after the code.
QString tcmbHtmlLine(const QString& code, const QStringList& values, const int (&starts)[4]) {
    // The line starts as 100 spaces. Every replace below overwrites exactly as many characters as
    // it inserts, so the columns keep their places; an empty value leaves blanks, and trimmed then
    // drops the trailing spaces.
    QString line(100, QLatin1Char(' '));
    line.replace(0, code.size() + 4, code + "/TRY");
    line.replace(14, 12, "1 BİRİM ADI ");
    for (int i = 0; i < 4; ++i)
        line.replace(starts[i] - 1, values[i].size(), values[i]);
    return line.trimmed();
}

TEST(TcmbRateFileTest, HtmlTakesTheValuesAtTheirPositionsOnTheCurrencysLine) {
    const HtmlPositions positions;
    const QString text = "Gösterge Niteliğindeki Merkez Bankası Kurları\n" +
                         tcmbHtmlLine("USD", {"42.5012", "42.5778", "42.4714", "42.6417"}, positions.start) +
                         "\r\n" +
                         tcmbHtmlLine("EUR", {"49.9127", "50.0026", "", "50.0927"}, positions.start) + "\n";
    // The line separator differs between the two rows ("\r\n" then "\n"), and the heading line
    // holds no code, so neither may disturb column reading.
    const QVector<BankRate> rates = TcmbRateFile::fromHtml(text, {"EUR", "RUB", "USD"});
    ASSERT_EQ(rates.size(), 2);
    EXPECT_EQ(rates[0].code, "EUR");
    EXPECT_EQ(rates[0].forexBuying, "49.9127");
    EXPECT_EQ(rates[0].forexSelling, "50.0026");
    EXPECT_EQ(rates[0].banknoteBuying, "");
    EXPECT_EQ(rates[0].banknoteSelling, "50.0927");
    EXPECT_EQ(rates[1].code, "USD");
    EXPECT_EQ(rates[1].forexBuying, "42.5012");
    EXPECT_EQ(rates[1].forexSelling, "42.5778");
    EXPECT_EQ(rates[1].banknoteBuying, "42.4714");
    EXPECT_EQ(rates[1].banknoteSelling, "42.6417");
}

TEST(TcmbRateFileTest, HtmlLineWithoutLineFeedKeepsItsFirstHundredCharacters) {
    HtmlPositions positions;
    // Starting the fourth column at 95 and appending ten digits at positions 95 to 104 shows that
    // only the first 100 characters count: positions 95 to 100 give "123456".
    positions.start[3] = 95;
    const QString text =
        tcmbHtmlLine("GBP", {"56.1", "56.2", "56.3", ""}, positions.start).leftJustified(94) + "1234567890";
    const QVector<BankRate> rates = TcmbRateFile::fromHtml(text, {"GBP"}, positions);
    ASSERT_EQ(rates.size(), 1);
    EXPECT_EQ(rates[0].forexBuying, "56.1");
    EXPECT_EQ(rates[0].banknoteSelling, "123456");
}

TEST(TcmbRateFileTest, HtmlPageBecomesOneLinePerTableRow) {
    const QString page =
        "<html><head><title>USD/TRY</title><style>td { color: red }</style></head>\n"
        "<body class=\"kurlar\">\n<script>var first = \"USD/TRY\";</script>\n"
        "<!-- USD/TRY -->\n<table>\n<tr>\n  <th>Kod</th>\n  <th>D&ouml;viz Alı&#351;</th>\n"
        "</tr>\n<tr>\n  <td>USD/TRY</td>\n  <td>ABD&nbsp;DOLARI</td>\n  <td>42.5012</td>\n"
        "</tr>\n</table>\n<p>Bilgi &lt;a&gt; &amp; &#x130;&#304;</p>son<br/>satır\n</body></html>";
    // Empty parts are skipped, so the test depends only on which lines hold text, not on how many
    // blank lines the conversion leaves.
    const QStringList lines = HtmlBodyText::of(page).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // USD/TRY in the title, style, script and comment must not surface. Cells become tab-separated
    // lines per row, named, decimal and hex entities and the non-breaking space are decoded, and
    // the paragraph end and br split lines.
    EXPECT_EQ(lines, QStringList({"Kod\tDöviz Alış", "USD/TRY\tABD DOLARI\t42.5012", "Bilgi <a> & İİ", "son",
                                  "satır"}));
}

TEST(TcmbRateFileTest, HtmlPageKeepsTheColumnsOfPreformattedText) {
    const HtmlPositions positions;
    const QString line = tcmbHtmlLine("USD", {"42.5012", "42.5778", "42.4714", "42.6417"}, positions.start);
    // The pre block keeps the spaces that place each value in its column, and the script after it,
    // though it names USD/TRY, must add no second row.
    const QString page =
        "<html><body><h1>Kurlar</h1><pre>\n" + line + "\n</pre><script>USD/TRY</script></body>";
    const QVector<BankRate> rates = TcmbRateFile::fromHtml(HtmlBodyText::of(page), {"USD"}, positions);
    ASSERT_EQ(rates.size(), 1);
    EXPECT_EQ(rates[0].forexBuying, "42.5012");
    EXPECT_EQ(rates[0].banknoteSelling, "42.6417");
}

} // namespace
} // namespace mirava
