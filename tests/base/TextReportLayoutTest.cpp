/*
 * Checks how a text layout becomes printed lines. Context fixes every date, user and title value,
 * so date, time and title slots give known text. HeaderRecord supplies the single record that
 * header slots read. TextOf runs TextLayoutRun over layout lines, an optional header record and an
 * optional band dataset, and returns only the produced lines. The tests cover slot formatting,
 * printer codes, band grouping and totals, formulas and split bands. The last test covers how
 * LayoutStatement edits the query's WHERE clauses.
 */
#include "foundation/AmountText.h"
#include "support/ListRows.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedMessageService.h"
#include "textreports/LayoutStatement.h"
#include "textreports/TextLayoutRun.h"
#include "textreports/TextReportContext.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace mirava;
using namespace mirava::test;

namespace {

// The escape control character, which the printer-code and bold tests expect at the start of each
// control sequence.
const QChar kEsc(27);

// Fills the context that every test starts from: working date 17.12.2026, computer date
// 20.12.2026, time 09:05:30, user ADMIN and a fixed title and heading. The count line is off
// unless a test turns it on.
TextReportContext Context(const QString& layoutName) {
    TextReportContext context;
    context.layoutName = layoutName;
    context.userCode = QStringLiteral("ADMIN");
    context.workingDate = QDate(2026, 12, 17);
    context.computerDate = QDate(2026, 12, 20);
    context.time = QTime(9, 5, 30);
    context.title1 = QStringLiteral("Mirava Spa");
    context.heading = QStringLiteral("MIRAVA");
    context.countLine = false;
    return context;
}

// One header record whose fields cover a decimal, an integer, text with brackets, a short code, a
// large and a small number, and a date-time. The header-slot cases read all of their values from
// it.
std::shared_ptr<ListRows> HeaderRecord() {
    return ListRows::make({"TUTAR", "ADET", "ADI", "NOT", "KOD", "BUYUK", "KUCUK", "GIRISSAATI"},
                          {{1234.5, qlonglong(1234), QStringLiteral("Ahmet Yılmaz"), QStringLiteral("a[b]c"),
                            "abc", 2.5, 3500000.0, QDateTime(QDate(2026, 12, 17), QTime(14, 35))}});
}

// Header stays null for band-only layouts. The band dataset is moved into the run, so a caller's
// shared pointer is only shared, not consumed.
QStringList TextOf(const TextReportContext& context, const QStringList& layout,
                   std::shared_ptr<ReportDataset> lines, const ReportDataset* header = nullptr) {
    return TextLayoutRun(context).run(layout, header, std::move(lines)).lines;
}

// Each case puts one slot between bars and expects output exactly as wide as the slot text. For
// example, "[~2TUTAR ]" is 10 characters and gives "  1.234,50", and "[ADI]" is 5 characters and
// cuts the name to "Ahmet". "[BUGUN+2   ]" adds 2 days to the working date 17.12.2026 and gives
// 19.12.2026. "[>BUYUK*M   ]" turns 2.5 into 2.500.000, and "[~1KUCUK/M  ]" turns 3500000 into
// 3,5. Brackets inside a value come out as spaces, and an unknown name prints UNDEFINED.
TEST(TextReportLayout, HeaderSlotsKeepTheirWidthWhateverTheValue) {
    const struct {
        const char* slot;
        QString text;
    } cases[] = {
        {"[~2TUTAR ]", QStringLiteral("  1.234,50")},
        {"[~2ADET  ]", QStringLiteral("      1234")},
        {"[TUTAR]", QStringLiteral("1.235  ")},
        {"[ADI]", QStringLiteral("Ahmet")},
        {"[NOT     ]", QStringLiteral("a b c     ")},
        {"[:KOD    ]", QStringLiteral("    abc   ")},
        {"[>BUYUK*M   ]", QStringLiteral("    2.500.000")},
        {"[~1KUCUK/M  ]", QStringLiteral("          3,5")},
        {"[PYETKILI]", QStringLiteral("ADMIN     ")},
        {"[BUGUN   ]", QStringLiteral("17.12.2026")},
        {"[BUGUN+2   ]", QStringLiteral("19.12.2026  ")},
        {"[GTARIH    ]", QStringLiteral("20.12.2026  ")},
        {"[>BUSAAT ]", QStringLiteral("     09:05")},
        {"[GIRISSAATI]", QStringLiteral("14:35       ")},
        {"[FILITRE]", QStringLiteral("         ")},
        {"[UNVAN1      ]", QStringLiteral("Mirava Spa    ")},
        {"[MIRAVA]", QStringLiteral("MIRAVA  ")},
        {"[YOK      ]", QStringLiteral("UNDEFINED  ")},
        {"[.2   ]", QStringLiteral("Ahmet Y")},
        {"[ADI:X      ]", QStringLiteral("Ahmet Yılmaz ")},
    };
    const auto header = HeaderRecord();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // The bars around the slot make any change in width show up as a shifted closing bar in
        // the compared line.
        EXPECT_EQ(TextOf(Context("KART.Rpf"), {"|" + QString::fromUtf8(c.slot) + "|"}, nullptr, header.get()),
                  QStringList{"|" + c.text + "|"});
    }
}

TEST(TextReportLayout, AnAmountSlotSpellsTheAmountInWords) {
    const auto header = HeaderRecord();
    // The slot is 7 + 60 + 1 = 68 characters wide, so the spelled-out amount is expected
    // left-justified to 68 characters.
    const QString slot = QStringLiteral("[%TUTAR") + QString(60, u' ') + u']';
    EXPECT_EQ(TextOf(Context("KART.Rpf"), {slot}, nullptr, header.get()),
              QStringList{AmountInWords(1234.5).leftJustified(slot.size(), u' ')});
}

// Each printer code is replaced by its control characters followed by as many spaces as the code's
// written width. For example, "<027015>" is 8 characters wide and becomes ESC, char 15 and 8
// spaces. Text after the code therefore keeps its layout column.
TEST(TextReportLayout, PrinterCodesBecomeTheirCharactersAndKeepTheColumns) {
    const auto header = HeaderRecord();
    ScriptedMessageService messages;
    TextReportContext context = Context("KART.Rpf");
    context.messages = &messages;
    // The last line holds a malformed code, "<02701>". A message service is attached so that its
    // warning can be captured.
    const QStringList out =
        TextOf(context, {"<027015>[ADI]", "<027 069>X", "A<027><018>B", "<02701>Y"}, nullptr, header.get());
    EXPECT_EQ(out, (QStringList{QString(kEsc) + QChar(15) + QString(8, u' ') + "Ahmet",
                                QString(kEsc) + "E" + QString(9, u' ') + "X",
                                "A" + QString(kEsc) + QString(5, u' ') + QChar(18) + QString(5, u' ') + "B",
                                QString(kEsc) + QString(7, u' ') + "Y"}));
    // Only the malformed code warns, and it still outputs ESC and keeps its 7 columns as spaces.
    EXPECT_EQ(messages.texts(ScriptedMessageService::Warning),
              QStringList{QStringLiteral("Yazıcı Komutları Hatalı; Formatı <027015> Şeklinde Olmalı")});
}

// With no band dataset, the band line becomes one empty line, and the lines around it are kept
// unchanged.
TEST(TextReportLayout, ABandWithoutLinesLeavesAnEmptyLine) {
    EXPECT_EQ(TextOf(Context("KART.Rpf"), {"Başlık", "{[ADI  ]}", "Son"}, nullptr),
              (QStringList{"Başlık", "", "Son"}));
}

// The "^" slot groups rows by GRUP. Each group gets a heading and a dot line, then its rows, an
// underline, and a count with totals. For A the count is 2, ADET is 1+2=3 and TUTAR is
// 10,50+20,25=30,75. After the last group comes a rule of "=" and the grand totals 6 and 35,75.
TEST(TextReportLayout, GroupsCloseWithTheirTotalsAndTheListWithItsGrandTotal) {
    const auto lines = ListRows::make(
        {"GRUP", "ADI", "ADET", "TUTAR"},
        {{"A", "x", qlonglong(1), 10.5}, {"A", "y", qlonglong(2), 20.25}, {"B", "z", qlonglong(3), 5.0}});
    const QString underline = u' ' + QString(38, u'_');
    const QStringList expected{
        " A",
        " .",
        " A       x                1       10,50 ",
        " A       y                2       20,25 ",
        underline,
        " Adet :    2" + QString(7, u' ') + "       3       30,75 ",
        "",
        " B",
        " .",
        " B       z                3        5,00 ",
        underline,
        " Adet :    1" + QString(7, u' ') + "       3        5,00 ",
        "",
        QString(40, u'='),
        u' ' + QString(18, u' ') + "       6       35,75 ",
        "",
    };
    EXPECT_EQ(TextOf(Context("SATIS.LST"), {"{[^GRUP ][ADI     ][+ADET ][~2TUTAR   ]}"}, lines), expected);
}

// The expected lines show a sub-group heading, a dotted line and a count with a total for each
// value of the "_" slot S. The € column is totalled in each sub-group and each group. The
// grand-total line after the "=" rule is all spaces, so nothing is summed overall.
TEST(TextReportLayout, EuroColumnsAreTotalledPerGroupAndSubGroupButNotOverall) {
    const auto lines = ListRows::make({"G", "S", "T"}, {{"X", "a", 1.5}, {"X", "b", 2.0}, {"Y", "b", 4.0}});
    const QString dots = QStringLiteral("   ") + QString(16, u'.');
    const QString underline = u' ' + QString(18, u'_');
    const QStringList expected{
        " X",
        " .",
        "   Alt Grup : a....",
        " X   a         1,50 ",
        dots,
        "   Adet:   1   1,50 ",
        "",
        "   Alt Grup : b....",
        " X   b         2,00 ",
        dots,
        "   Adet:   1   2,00 ",
        "",
        underline,
        " Adet :    2   3,50 ",
        "",
        " Y",
        " .",
        "   Alt Grup : b....",
        " Y   b         4,00 ",
        dots,
        "   Adet:   1   4,00 ",
        "",
        underline,
        " Adet :    1   4,00 ",
        "",
        QString(20, u'='),
        QString(20, u' '),
        "",
    };
    EXPECT_EQ(TextOf(Context("SATIS.LST"), {QStringLiteral("{[^G][_S][€T      ]}")}, lines), expected);
}

// "#" numbers the rows. "&02-03" subtracts the third slot (B) from the second (A): 5-2 gives 3,00
// (B), 1-4 gives -3,00 (A), and totals 6-6 give 0,00 (-). With countLine on, an underline and
// "Listelenen" with the row count 2 follow the totals.
TEST(TextReportLayout, RowNumbersFormulasAndTheCountLine) {
    const auto lines =
        ListRows::make({"A", "B"}, {{qlonglong(5), qlonglong(2)}, {qlonglong(1), qlonglong(4)}});
    TextReportContext context = Context("BAKIYE.RPR");
    context.countLine = true;
    const QStringList expected{
        "    1     5     2     3,00 (B) ",
        "    2     1     4    -3,00 (A) ",
        QString(31, u'='),
        "          6     6     0,00 (-) ",
        "",
        " _______________",
        " Listelenen    2",
        "",
    };
    EXPECT_EQ(TextOf(context, {"{[>#][+A  ][+B  ][+&02-03BA  ]}"}, lines), expected);
}

// "&&01-02" works on running totals. Row 1 gives 10-4=6. Row 2 gives (10+0)-(4+7)=-1. The total
// line repeats -1,00 because it uses the same totals.
TEST(TextReportLayout, ARunningFormulaIsTheDifferenceOfTotals) {
    const auto lines = ListRows::make({"B", "A"}, {{10.0, 4.0}, {0.0, 7.0}});
    const QStringList expected{
        "    10    4       6,00 ",
        "     0    7      -1,00 ",
        QString(23, u'='),
        "    10   11      -1,00 ",
        "",
    };
    EXPECT_EQ(TextOf(Context("CARI.RPR"), {"{[+B ][+A ][+&&01-02 ]}"}, lines), expected);
}

// "é" splits the band so that the one row prints as " ab    " and then "    7 ". The lines after
// the rule are checked as exact text. Their count is fixed by the trailing "06" together with the
// count line.
TEST(TextReportLayout, ASplitBandWritesTwoLinesAndTheMinimumHeightIsKept) {
    const auto lines = ListRows::make({"ADI", "N"}, {{"ab", qlonglong(7)}});
    TextReportContext context = Context("FATURA.RPF");
    context.countLine = true;
    const QStringList expected{" ab    ", "    7 ", QString(7, u'='), QString(7, u' '), QString(6, u' '),
                               "",        ""};
    EXPECT_EQ(TextOf(context, {QStringLiteral("{[ADI ]é[>N ]}06")}, lines), expected);
}

// With boldByFontField on, a row whose Font field is 1 is wrapped in ESC G … ESC H. The row with 0
// is printed plain.
TEST(TextReportLayout, RowsMarkedInTheFontFieldArePrintedBold) {
    const auto lines = ListRows::make({"ADI", "Font"}, {{"ab", qlonglong(1)}, {"cd", qlonglong(0)}});
    TextReportContext context = Context("LISTE.LST");
    context.boldByFontField = true;
    const QStringList out = TextOf(context, {"{[ADI]}"}, lines);
    ASSERT_GE(out.size(), 2);
    EXPECT_EQ(out[0], QString(kEsc) + "G ab    " + kEsc + "H");
    EXPECT_EQ(out[1], " cd    ");
}

// The filter description is cut to the band width of 7 characters, " Koşull", and placed between
// the lines above the band and the band's rows, followed by one empty line. The two lines just
// above the band come back as the column titles.
TEST(TextReportLayout, AListShowsItsConditionsAboveTheBandAndRemembersTheColumnTitles) {
    const auto lines = ListRows::make({"ADI"}, {{"ab"}});
    TextReportContext context = Context("UYE.LST");
    context.filterDescription = QStringLiteral(" Koşullar : ADI: a .. b, ");
    const TextReportOutput out =
        TextLayoutRun(context).run({"Başlık", "Adı   ", "------", "{[ADI]}", "Son"}, nullptr, lines);
    EXPECT_EQ(out.lines.mid(0, 6), (QStringList{"Başlık", "Adı   ", "------", " Koşull", "", " ab    "}));
    EXPECT_EQ(out.lines.last(), "Son");
    EXPECT_EQ(out.firstHeaderLine, "Adı   ");
    EXPECT_EQ(out.secondHeaderLine, "------");
}

// YOK is not a field. The run asks one question, and the scripted answer decides whether it goes
// on.
TEST(TextReportLayout, ABandSlotNamingNoFieldAsksWhetherToGoOn) {
    const auto lines = ListRows::make({"ADI"}, {{"ab"}});
    const QString question = QStringLiteral("YOK isimli alan hatali ; Devam Edilsin mi ?");
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn);
        ScriptedMessageService messages;
        messages.answerConfirm(goOn ? ConfirmResult::Yes : ConfirmResult::No);
        TextReportContext context = Context("UYE.RPF");
        context.messages = &messages;
        const TextReportOutput out = TextLayoutRun(context).run({"Baş", "{[ADI][YOK]}"}, nullptr, lines);
        EXPECT_EQ(messages.texts(ScriptedMessageService::Question), QStringList{question});
        EXPECT_EQ(out.completed, goOn);
        // On Yes the row prints as " ab" padded to the 12-character band width, and the unknown
        // slot prints blank. On No the run stops with no band line, so value(1) gives an empty
        // string.
        EXPECT_EQ(out.lines.value(1), goOn ? QStringLiteral(" ab") + QString(9, u' ') : QString());
    }
}

// The condition is placed after every WHERE, including those in sub-selects, and joined with AND.
// A statement without WHERE is left as it is, and so is a condition of spaces only.
TEST(TextReportLayout, TheQueryConditionJoinsEveryWhereAndAStatementWithoutOneIgnoresIt) {
    const struct {
        const char* sql;
        const char* condition;
        const char* result;
    } cases[] = {
        {"SELECT * FROM A WHERE X=1", "ADET > 0", "SELECT * FROM A WHERE ADET > 0 AND X=1"},
        {"SELECT * FROM A WHERE X IN (SELECT Y FROM B WHERE Z=2)", "K=1",
         "SELECT * FROM A WHERE K=1 AND X IN (SELECT Y FROM B WHERE K=1 AND Z=2)"},
        {"SELECT * FROM A ORDER BY X", "ADET > 0", "SELECT * FROM A ORDER BY X"},
        {"SELECT * FROM A WHERE X=1", "  ", "SELECT * FROM A WHERE X=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(LayoutStatement::withCondition(c.sql, c.condition), c.result);
    }
    // withWorkingDate replaces the BUGUN word with the given date literal.
    EXPECT_EQ(LayoutStatement::withWorkingDate("SELECT * FROM A WHERE T <= BUGUN", "'2026-12-17'"),
              "SELECT * FROM A WHERE T <= '2026-12-17'");
}

} // namespace
