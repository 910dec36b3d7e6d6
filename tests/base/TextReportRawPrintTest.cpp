/*
 * Checks raw printing. RawTextPages::paginate cuts lines into pages ended by form feeds and
 * repeats the column titles after each feed. RawTextPages::encode turns lines into printer bytes.
 * TextReportRoute picks the output device from the layout name, the output kind and a forms value,
 * and may rewrite the kind.
 */
#include "support/QStringPrinter.h"
#include "textreports/RawTextPages.h"
#include "textreports/TextReportRoute.h"

#include <gtest/gtest.h>

using namespace mirava;

namespace {

// ASCII form feed, the character that ends each printed page.
const QChar kFormFeed(12);

// Lines "0", "1", … so that each output line shows which input line it came from.
QStringList Numbered(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QString::number(i));
    return lines;
}

// The output grows by 2 title lines at each of the 2 inner page breaks, plus 1 closing form feed:
// 120 + 4 + 1 = 125 lines.
TEST(TextReportRawPrint, FiftyFiveLinePagesEndWithAFormFeedAndRepeatTheTitles) {
    const QStringList out =
        RawTextPages::paginate(Numbered(120), "Adı  Tutar", "---- -----", RawPrintSettings{});
    EXPECT_EQ(out[0], QStringLiteral("0") + QChar(15)) << "condensed print is switched on at the start";
    QList<int> feeds;
    for (int i = 0; i < out.size(); ++i) {
        // A line that is only a form feed is the closing one, so it is left out when collecting
        // page ends.
        if (out[i].endsWith(kFormFeed) && out[i] != QString(kFormFeed))
            feeds.append(i);
    }
    EXPECT_EQ(feeds, (QList<int>{54, 108}));
    for (const int feed : feeds) {
        EXPECT_EQ(out[feed + 1], "Adı  Tutar");
        EXPECT_EQ(out[feed + 2], "---- -----");
    }
    // Index 54 holds input "54" ending page 1. Indexes 55 and 56 hold the repeated titles, so
    // input "55" lands at index 57.
    EXPECT_EQ(out[54], QStringLiteral("54") + kFormFeed);
    EXPECT_EQ(out[57], "55");
    EXPECT_EQ(out.size(), 120 + 2 * 2 + 1);
    EXPECT_EQ(out.last(), QString(kFormFeed));
}

// With no titles given, the column rule at input index 7 and the line above it become the titles
// repeated after the feed. The rule at index 2 is ignored.
TEST(TextReportRawPrint, WithoutTitlesTheFirstColumnRuleAfterTheThirdLineGivesThem) {
    QStringList lines = Numbered(12);
    lines[2] = "-- --"; // too early to be the column rule
    lines[6] = "Kod Ad";
    lines[7] = "--  --";
    // With these settings the first page ends after input "4", no condensed character is added to
    // the first line and no closing form feed is written.
    const RawPrintSettings settings{false, 5, false};
    const QStringList out = RawTextPages::paginate(lines, {}, {}, settings);
    EXPECT_EQ(out.mid(4, 3), (QStringList{QStringLiteral("4") + kFormFeed, "Kod Ad", "--  --"}));
    EXPECT_EQ(out[0], "0");
    EXPECT_NE(out.last(), QString(kFormFeed));
}

// The fifth line fills the page, so it keeps its own text unchanged and one closing form feed
// follows it.
TEST(TextReportRawPrint, ALastLineOnAPageBoundaryGetsNoFormFeedOfItsOwn) {
    const QStringList out = RawTextPages::paginate(Numbered(5), "a", "b", RawPrintSettings{false, 5, true});
    EXPECT_EQ(out, (QStringList{"0", "1", "2", "3", "4", QString(kFormFeed)}));
}

TEST(TextReportRawPrint, LinesGoOutInTheTurkishDosCodePage) {
    // Each line is followed by CR LF in the byte output. The escape and condensed control
    // characters are expected to pass through as the same byte values.
    const QByteArray bytes =
        RawTextPages::encode({QStringLiteral("çğıöşüÇĞİÖŞÜ"), QString(QChar(27)) + QChar(15)});
    EXPECT_EQ(bytes, QByteArray("\x87\xa7\x8d\x94\x9f\x81\x80\xa6\x98\x99\x9e\x9a\r\n\x1b\x0f\r\n"));
}

// choose takes the kind by reference. For example, UYEKART.Rpf with kind 3 goes to the text screen
// and kind becomes 0, while UYELIST.Lst with kind 9 gives no device and keeps 9. A nonzero forms
// value can pick the device even when kind is 0.
TEST(TextReportRoute, TheLayoutNameAndTheOutputKindChooseTheDevice) {
    using D = TextReportDevice;
    const struct {
        const char* name;
        int kind;
        int forms;
        D device;
        int kindAfter;
    } cases[] = {
        {"UYEKART.Rpf", 3, 0, D::TextScreen, 0},   {"UYEKART.Rpf", 9, 0, D::RawPrinter, 9},
        {"UYEKART.Rpf", 4, 0, D::TextScreen, 0},   {"UYELIST.Lst", 4, 0, D::EditLayout, 4},
        {"UYELIST.Lst", 9, 0, D::None, 9},         {"UYELIST.Lst", 5, 0, D::ListTemplate, 5},
        {"UYELIST.Lst", 1, 0, D::BandedReport, 1}, {"SATIS.RPR", 2, 0, D::Spreadsheet, 2},
        {"SATIS.RPR", 5, 0, D::XmlFile, 5},        {"SATIS.RPR", 9, 0, D::RawPrinter, 9},
        {"SATIS.RPR", 6, 0, D::None, 6},           {"FFATURA.RPF", 3, 1, D::RawPrinter, 0},
        {"OZFAT.RPF", 0, 3, D::Spreadsheet, 0},    {"TCIN.RPF", 0, 4, D::TextFile, 0},
        {"TCIN.RPF", 0, 2, D::TextScreen, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(c.kind));
        int kind = c.kind;
        EXPECT_EQ(TextReportRoute::choose(QString::fromUtf8(c.name), kind, c.forms), c.device);
        EXPECT_EQ(kind, c.kindAfter);
    }
    // Only the RPR layout skips text output for kind 1; the LST layout with the same kind does
    // not.
    EXPECT_TRUE(TextReportRoute::skipsText("SATIS.RPR", 1));
    EXPECT_FALSE(TextReportRoute::skipsText("SATIS.LST", 1));
}

} // namespace
