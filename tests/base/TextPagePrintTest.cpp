/*
 * Tests how TextPagePrint lays plain report lines on pages. paginate splits the lines into pages
 * of bold or normal PrintedLine entries, and once a column rule of dashes is found it also repeats
 * the titles and numbers each page. orientationQuestion and linesPerPage decide between portrait
 * and landscape from the line widths. print drives both against a QPdfWriter and a scripted
 * message service, and the PDF is read back for its page count and text. The last test checks
 * TextLineCount's rough page estimate.
 */
#include "textreports/TextPagePrint.h"
#include "support/PdfText.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedMessageService.h"
#include "textreports/TextLineCount.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mirava {

// Lets gtest show a PrintedLine in failure output as "B|" or "N|" for bold or normal, followed by
// its text.
void PrintTo(const PrintedLine& line, std::ostream* os) {
    *os << (line.bold ? "B|" : "N|") << line.text.toStdString();
}

namespace {

using test::ScriptedMessageService;
using Page = TextPagePrint::Page;

// Short builders so that the expected pages below read as columns of bold (b) and normal (n)
// lines.
PrintedLine b(const QString& text) {
    return {text, true};
}
PrintedLine n(const QString& text = {}) {
    return {text, false};
}
// Every numbered page ends with these three lines: a blank, a bold underline and the "Sayfa : n"
// label with the page number.
Page footer(int page) {
    return {n(), b(" ___________"), n(QStringLiteral(" Sayfa : %1 ").arg(page))};
}

// linesPerPage counts report lines only, and the three footer lines come on top of it. In the
// second case six lines plus the footer make nine.
struct PaginationCase {
    const char* what;
    QStringList lines;
    int linesPerPage;
    QList<Page> pages;
};

TEST(TextPagePrint, PagesAreBoldAboveTheColumnRuleNumberedAndRepeatTheTitlesOnceTheRuleIsKnown) {
    const Page titles{b("AD    TUTAR"), n("----- -----")};
    // A later page opens with three blanks and the two title lines, five lines in all. With six
    // lines a page this leaves one report line each, so the equals rule goes to page 2 and the
    // total to page 3.
    const Page topOfLaterPage = Page{n(), n(), n()} + titles;
    // Lines above the dash rule are bold, the rule and the table are normal, and lines from an
    // equals rule on are bold again. Without a dash rule nothing is numbered or padded, and an
    // empty report still gives one empty page.
    const PaginationCase cases[] = {
        {"without a column rule the pages are only cut, all bold",
         {"a", "b", "c", "d", "e"},
         3,
         {{b("a"), b("b"), b("c")}, {b("d"), b("e")}}},
        {"the rule turns the table to normal, the totals rule back to bold, every page is numbered",
         {"ÜYE LİSTESİ", "AD    TUTAR", "----- -----", "Şule     10", "Çağrı    20", "İpek     30",
          "===========", "TOPLAM   60"},
         6,
         {Page{b("ÜYE LİSTESİ"), b("AD    TUTAR"), n("----- -----"), n("Şule     10"), n("Çağrı    20"),
               n("İpek     30")} +
              footer(1),
          topOfLaterPage + Page{b("===========")} + footer(2),
          topOfLaterPage + Page{b("TOPLAM   60")} + footer(3)}},
        {"the last page is filled to its length before its number",
         {"AD    TUTAR", "----- -----", "Ali       5"},
         5,
         {Page{b("AD    TUTAR"), n("----- -----"), n("Ali       5"), n(), n()} + footer(1)}},
        {"a later rule of dashes is only a line, and a blank line is no rule",
         {"", "AD    TUTAR", "----- -----", "Ali       5", "  ---  ", "Veli      7"},
         10,
         {Page{b(""), b("AD    TUTAR"), n("----- -----"), n("Ali       5"), n("  ---  "), n("Veli      7"),
               n(), n(), n(), n()} +
          footer(1)}},
        {"printer commands do not reach the page",
         {QStringLiteral("\x0f") + "AD", QStringLiteral("\x1bGAli\x1bH") + " 5" + QStringLiteral("\x0c")},
         10,
         {{b("AD"), b("Ali 5")}}},
        {"an empty report is one empty page", {}, 10, {{}}},
        {"a page too short for the repeated titles still takes one line of the report",
         {"AD    TUTAR", "----- -----", "r1", "r2"},
         2,
         {Page{b("AD    TUTAR"), n("----- -----")} + footer(1), topOfLaterPage + Page{n("r1")} + footer(2),
          topOfLaterPage + Page{n("r2")} + footer(3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TextPagePrint::paginate(c.lines, c.linesPerPage), c.pages);
    }
}

TEST(TextPagePrint, TheOrientationIsQuestionedOnlyWhenTheWidthAsksForIt) {
    const QString wide(110, u'x');
    const QString narrow(80, u'x');
    const QString toLandscape = QStringLiteral("Rapor genişliği çok fazla, yatay baskı yapılsın mı ?");
    const QString toPortrait =
        QStringLiteral("Rapor genişliği dikey baskı için uygun , dikey baskı yapılsın mı ? ");
    // Sixteen narrow lines followed by a wide one: the wide line is the 17th and goes unmeasured,
    // so no question is asked.
    QStringList wideAfterSixteen(16, narrow);
    wideAfterSixteen.append(wide);
    // With a limit of 105, portrait asks for landscape only when a measured line is wider, and the
    // question starts with that width and " : ". Landscape asks to go back when the text fits at
    // font size 9 but not at 10, and never when the text is wide.
    const struct {
        const char* what;
        QStringList lines;
        bool landscape;
        int fontSize;
        QString question;
    } cases[] = {
        {"too wide for portrait", {narrow, wide}, false, 9, "110 : " + toLandscape},
        {"exactly the limit stays portrait", {QString(105, u'x')}, false, 9, {}},
        {"only the first 16 lines are measured", wideAfterSixteen, false, 9, {}},
        {"narrow in landscape with a small font", {narrow}, true, 9, "80 : " + toPortrait},
        {"narrow in landscape with a large font stays", {narrow}, true, 10, {}},
        {"wide in landscape stays", {wide}, true, 8, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TextPagePrint::orientationQuestion(c.lines, c.landscape, c.fontSize, 105), c.question);
    }
    EXPECT_EQ(TextPagePrint::linesPerPage(75, false), 75);
    // Landscape shortens the page by the ratio of the page sides: 75 × 210 / 297 = 53.03 gives 53.
    EXPECT_EQ(TextPagePrint::linesPerPage(75, true), 53);
}

// A list of members under its column titles, wide enough to ask for landscape.
QStringList memberReport(int rows) {
    QStringList lines{QStringLiteral("ÜYE BAKİYE LİSTESİ"),
                      QStringLiteral("NO ADI SOYADI") + QString(101, u' ') + "BAKİYE",
                      QString(3, u'-') + " " + QString(116, u'-')};
    for (int i = 1; i <= rows; ++i)
        lines.append(QStringLiteral("%1 Gökçe Ilgın Şahin %2").arg(i, 3).arg(i * 10, 100));
    // The equals rule turns the lines after it bold, TOPLAM included.
    lines.append(QString(120, u'='));
    lines.append(QStringLiteral("TOPLAM"));
    return lines;
}

TEST(TextPagePrint, APdfOfTheReportHoldsItsPagesTitlesAndPageNumbers) {
    QTemporaryDir dir;
    const QString path = dir.filePath("rapor.pdf");
    ScriptedMessageService messages;
    // The scripted Yes accepts the landscape question that the 122-character rows raise against
    // the limit of 105, so the writer turns to landscape.
    messages.answerConfirm(ConfirmResult::Yes);
    TextPageStyle style;
    style.fontName = QStringLiteral("DejaVu Sans Mono");
    style.fontSize = 8;
    style.linesPerPage = 40;
    {
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        TextPagePrint::print(pdf, memberReport(60), style, 105, messages);
        EXPECT_EQ(pdf.pageLayout().orientation(), QPageLayout::Landscape);
    }
    ASSERT_EQ(messages.texts(ScriptedMessageService::Question),
              QStringList{"122 : " + QStringLiteral("Rapor genişliği çok fazla, yatay baskı yapılsın mı ?")});
    // 40 lines × 210 / 297 = 28 a landscape page: 28 on the first, 23 on each later one.
    EXPECT_EQ(test::PdfPageCount(path), 3);
    // The first page holds the report title, the column titles, the rule and rows 1 to 25, which
    // fills its 28 lines. Row 26 is the first row of page 2.
    const QString first = test::PdfText(path, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("ÜYE BAKİYE LİSTESİ"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral(" 25 Gökçe Ilgın Şahin"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral(" 26 Gökçe"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Sayfa : 1"))) << first.toStdString();
    const QString second = test::PdfText(path, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("NO ADI SOYADI"))) << second.toStdString();
    // A later page repeats only the column titles and their rule, not the report title above them.
    EXPECT_FALSE(second.contains(QStringLiteral("ÜYE BAKİYE LİSTESİ"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral(" 26 Gökçe"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Sayfa : 2"))) << second.toStdString();
    const QString last = test::PdfText(path, 3);
    EXPECT_TRUE(last.contains(QStringLiteral("TOPLAM"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("Sayfa : 3"))) << last.toStdString();
}

TEST(TextPagePrint, RefusingLandscapeKeepsThePortraitPageLength) {
    QTemporaryDir dir;
    const QString path = dir.filePath("dikey.pdf");
    ScriptedMessageService messages;
    // No keeps the page in portrait and, with it, the full 40 lines a page.
    messages.answerConfirm(ConfirmResult::No);
    TextPageStyle style;
    style.linesPerPage = 40;
    {
        QPdfWriter pdf(path);
        TextPagePrint::print(pdf, memberReport(60), style, 105, messages);
        EXPECT_EQ(pdf.pageLayout().orientation(), QPageLayout::Portrait);
    }
    // 40 on the first page, 35 on the second.
    EXPECT_EQ(test::PdfPageCount(path), 2);
    // Three header lines and rows 1 to 37 fill the 40 lines of the first page, so row 38 is the
    // first row of the second.
    EXPECT_TRUE(test::PdfText(path, 1).contains(QStringLiteral(" 37 Gökçe")));
    EXPECT_TRUE(test::PdfText(path, 2).contains(QStringLiteral(" 38 Gökçe")));
}

TEST(TextLineCount, TheLineCountAndTheRawPagesItFills) {
    const struct {
        int lines;
        int rawLinesPerPage;
        QString message;
    } cases[] = {
        {106, 55, QStringLiteral("Satir Sayisi:106  Yaklaşık Sayfa Sayısı:2")},
        {120, 55, QStringLiteral("Satir Sayisi:120  Yaklaşık Sayfa Sayısı:2")},
        {133, 55, QStringLiteral("Satir Sayisi:133  Yaklaşık Sayfa Sayısı:3")},
        {0, 55, QStringLiteral("Satir Sayisi:0  Yaklaşık Sayfa Sayısı:0")},
        {7, 0, QStringLiteral("Satir Sayisi:7  Yaklaşık Sayfa Sayısı:7")},
    };
    // With 55 raw lines a page, 106 and 120 lines are estimated at 2 pages and 133 at 3. No lines
    // give 0 pages. A page length of 0 does not fail but counts one page per line.
    for (const auto& c : cases)
        EXPECT_EQ(TextLineCount::message(c.lines, c.rawLinesPerPage), c.message);
}

} // namespace
} // namespace mirava
