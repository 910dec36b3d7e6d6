/*
 * Tests that turn a text layout into a banded report: how columns and the title are read from the
 * layout, how page orientation and column widths follow from column definitions, and a full run
 * against a small sales table on both database engines. The fixture creates TRSATIS with three
 * rows and writes the first six layout lines to Tsr/SATIS.RPR under the test home. run() builds a
 * context from the data module, sets a filter description and passes the layout path, definition
 * name, sales dataset and an optional PDF path to LayoutBandedReport::run. The tests then check
 * the PDF text, the saved FR3 template, recorded previews and error messages.
 */
#include "textreports/LayoutBandedReport.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "foundation/MiravaError.h"
#include "reports/ReportDataset.h"
#include "reports/ReportTemplateFile.h"
#include "support/DbTest.h"
#include "support/PdfText.h"
#include "support/QStringPrinter.h"
#include "support/RecordingReportOutput.h"
#include "textreports/LayoutReportColumns.h"
#include "textreports/TextReportSetup.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace mirava;
using namespace mirava::test;

namespace mirava {
// Lets gtest print a column when an EXPECT_EQ fails. The fields appear in the same order the
// tests' brace initializers use.
inline void PrintTo(const LayoutReportColumn& c, std::ostream* os) {
    *os << "{" << c.caption.toStdString() << ", " << c.field.toStdString() << ", " << c.width << ", "
        << c.rightAligned << ", " << c.decimals << ", " << c.totalled << ", " << c.groupField << ", "
        << c.lineNumber << "}";
}
} // namespace mirava

namespace {

// Column titles are written over their slots; the number's title begins left of its slot.
const QStringList kLayout{
    "  Mirava Spa                         Tarih : [BUGUN     ]",
    "  AYLIK SATIŞ RAPORU",
    "",
    "Sıra   Grup       Adı         Adet          Tutar     Oran",
    "------ ---------- ----------- ------ ----------- --------",
    "{[>#  ][^GRUP    ][ADI       ][+ADET][~2TUTAR   ][|1ORAN ]}",
    "",
    "  Üye Listesi burada değil: istatistik satırının ardından",
    ">>>>>>>>>>>>>>>",
    "SELECT * FROM TRSATIS  -- Satış Listesi",
};

TEST(LayoutReportColumns, EverySlotOfABandIsAColumnCaptionedFromTwoLinesAbove) {
    // Each width counts the whole slot including its brackets, so "[+ADET]" is 7 and "[^GRUP    ]"
    // is 11. Each caption is the header text two lines above the slot. The expected markers are:
    // '#' numbers lines, '>' right-aligns, '^' groups, '+' totals with 0 decimals, '~2' totals
    // with 2 decimals and '|1' gives 1 decimal without a total. Unmarked text columns get -1
    // decimals.
    const QList<LayoutReportColumn> expected{
        {"Sıra", "#", 6, true, 0, false, false, true},
        {"Grup", "GRUP", 11, false, -1, false, true, false},
        {"Adı", "ADI", 12, false, -1, false, false, false},
        {"Adet", "ADET", 7, true, 0, true, false, false},
        {"Tutar", "TUTAR", 12, true, 2, true, false, false},
        {"Oran", "ORAN", 9, true, 1, false, false, false},
    };
    EXPECT_EQ(LayoutReportColumns::columns(kLayout), expected);
}

// With the whole layout, the title is the report or list line after the band. With only the first
// six lines, it falls back to the report heading, with its leading spaces dropped.
TEST(LayoutReportColumns, TheTitleIsTheLastReportOrListLineBeforeTheStatement) {
    EXPECT_EQ(LayoutReportColumns::title(kLayout), "Üye Listesi burada değil: istatistik satırının ardından");
    EXPECT_EQ(LayoutReportColumns::title(kLayout.mid(0, 6)), "AYLIK SATIŞ RAPORU");
    // Spaced-out and English words for report, list or analysis count as titles. A band line such
    // as "{[ADI] LISTESI}" does not, even though it names a list.
    const struct {
        const char* line;
        bool title;
    } cases[] = {
        {"Üyelik Tipi Analizi", true}, {"R A P O R U", true},   {"Member list", true},
        {"Sales Report", true},        {"Günlük Geliş", false}, {"{[ADI] LISTESI}", false},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(LayoutReportColumns::title({line}), c.title ? line : QString()) << c.line;
    }
}

// The two cases sit on either side of the orientation switch: 99+40 = 139 characters stays
// portrait and 100+40 = 140 turns landscape. The last column must end 3 pixels before 718 or 1060
// pixels, converted at 96 dpi to millimetres. For example, (718-3)*25.4/96 is about 189.18.
TEST(LayoutBandedReport, WideLayoutsTurnThePageAndColumnsShareTheWidthWithoutGaps) {
    const struct {
        int firstWidth;
        bool landscape;
        double pixels;
    } cases[] = {{99, false, 718}, {100, true, 1060}};
    for (const auto& c : cases) {
        const QList<LayoutReportColumn> columns{{"Adı", "ADI", c.firstWidth, false, -1, false, false, false},
                                                {"Tutar", "TUTAR", 40, true, 2, true, false, false}};
        const ReportTemplate report =
            LayoutBandedReport::fromColumns(ReportTemplate::standard(), columns, nullptr);
        EXPECT_EQ(report.paper.landscape, c.landscape) << c.firstWidth;
        const ReportBand* rows = report.findBand("MasterData1");
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->objects.size(), 2);
        // The second column starts exactly where the first ends, so no gap is left between slots.
        EXPECT_DOUBLE_EQ(rows->objects[1].geometry.left(), rows->objects[0].geometry.right());
        EXPECT_NEAR(rows->objects[1].geometry.right(), (c.pixels - 3) * 25.4 / 96, 1e-9);
        // No column is a group field here, so no group header band may be created.
        EXPECT_EQ(report.findBand("GroupHeader1"), nullptr);
        EXPECT_NE(report.findBand("Footer1"), nullptr) << "an empty skeleton gets the bands it needs";
    }
}

class LayoutBandedReportTest : public DbTest {
protected:
    // Returns before touching the database when the base fixture skipped this engine or already
    // failed.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TMiravaDB& db = dm().DB();
        // The user code and name are expected in the PDF as "Yetkili:AYSE" and "Yetkili:Ayşe
        // Kaya".
        dm().ctx().User = "AYSE";
        dm().ctx().UserName = "Ayşe Kaya";
        ASSERT_TRUE(db.run("CREATE TABLE TRSATIS (GRUP VARCHAR(10), ADI VARCHAR(20), ADET INTEGER, "
                           "TUTAR DOUBLE PRECISION, ORAN DOUBLE PRECISION, TARIH TIMESTAMP)"));
        // ORAN is fixed at 0.25 for every row. The date goes through the dialect's literal because
        // each engine writes timestamps differently.
        const auto add = [&](const char* group, const char* name, int count, double amount,
                             const QDate& day) {
            return db.run(
                "INSERT INTO TRSATIS (GRUP, ADI, ADET, TUTAR, ORAN, TARIH) VALUES (?, ?, ?, ?, 0.25, " +
                    db.dialect().dateLiteral(day) + ")",
                {group, name, count, amount});
        };
        ASSERT_TRUE(add("Masaj", "Çağla", 1, 1234.5, QDate(2026, 12, 1)));
        ASSERT_TRUE(add("Masaj", "Gül", 2, 20.25, QDate(2026, 12, 17)));
        ASSERT_TRUE(add("Sauna", "Işık", 3, 5000, QDate(2026, 12, 10)));
        QFile layout(QDir(home()).filePath("Tsr/SATIS.RPR"));
        ASSERT_TRUE(QDir(home()).mkpath("Tsr"));
        ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
        // Only the first six lines are written: the heading, the captions and the band, with no
        // statement. The title therefore comes from "AYLIK SATIŞ RAPORU".
        layout.write(kLayout.mid(0, 6).join('\n').toUtf8());
    }

    // Ordering by GRUP then ADET puts both Masaj rows before Sauna, so the group header and line
    // numbers follow that order.
    std::shared_ptr<ReportDataset> sales() {
        QueryResult rows;
        EXPECT_TRUE(dm().sql().OpenSQL(
            rows, "SELECT GRUP, ADI, ADET, TUTAR, ORAN, TARIH FROM TRSATIS ORDER BY GRUP, ADET"));
        return ReportDataset::of(rows);
    }

    PreparedReport run(const QString& definition, const QString& pdf) {
        TextReportContext context = TextReportSetup::fromDataModule(dm(), definition);
        context.filterDescription = " Koşullar : GRUP: Masaj .. Sauna, ";
        return LayoutBandedReport::run(dm(), context, QDir(home()).filePath("Tsr/SATIS.RPR"), definition,
                                       sales(), pdf);
    }

    // PDF text extraction spaces words unevenly, so whitespace runs are collapsed before the
    // substring checks.
    static QString squeezed(const QString& text) { return text.simplified(); }
};

// Totals come only from the totalled columns: ADET gives 1+2+3 = 6 and TUTAR gives
// 1234.5+20.25+5000 = 6254.75. Line numbers run 1 to 3 across both groups.
TEST_P(LayoutBandedReportTest, TheLayoutsColumnsGroupsAndTotalsReachTheReport) {
    const QString pdf = QDir(home()).filePath("satis.pdf");
    const PreparedReport prepared = run("SATIS.RPR", pdf);
    EXPECT_EQ(prepared.pages.size(), 1);
    const QString text = squeezed(PdfText(pdf));
    for (const char* expected :
         {"AYLIK SATIŞ RAPORU", "Yetkili:AYSE", "Yetkili:Ayşe Kaya", "Koşullar : GRUP: Masaj .. Sauna",
          "Sıra Grup Adı Adet Tutar Oran",
          "Masaj 1 Masaj Çağla 1 1.234,50 0,25", // group header, then the row numbered from 1
          "2 Masaj Gül 2 20,25 0,25", "Sauna 3 Sauna Işık 3 5.000,00 0,25",
          "6 6254,75", // totals of the totalled columns only, without thousands separators
          "Sayfa 1 / 1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }

    // The built template is saved under FR3 with the definition's base name. Its group header must
    // keep the condition "frDB.GRUP".
    const QString saved = QDir(home()).filePath("FR3/SATIS.FR3");
    ASSERT_TRUE(QFile::exists(saved)) << "the built template is kept for designing";
    ReportTemplate kept = ReportTemplateFile::load(saved);
    ASSERT_NE(kept.findBand("GroupHeader1"), nullptr);
    EXPECT_EQ(kept.findBand("GroupHeader1")->condition, "frDB.GRUP");
    // The template is edited and the report run again. The edit must survive, showing that an
    // existing template is reused rather than rebuilt.
    kept.setObjectText("Memo1", "Kendi Tasarımım");
    ReportTemplateFile::save(kept, saved);
    run("SATIS.RPR", pdf);
    EXPECT_EQ(ReportTemplateFile::load(saved).findObject("Memo1")->text, "Kendi Tasarımım")
        << "a kept template is never overwritten";
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).isEmpty());
}

// With a definition under YOK/, saving the template fails and one error message is expected. With
// no PDF path the report goes to a preview, which RecordingReportOutput captures.
TEST_P(LayoutBandedReportTest, ATemplateThatCannotBeKeptIsReportedAndTheReportStillShown) {
    RecordingReportOutput windows;
    run("YOK/SATIS.RPR", {});
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
              QStringList{"SATIS.FR3 Tasarımı Kaydedilemedi"});
    ASSERT_EQ(windows.previews.size(), 1);
    EXPECT_TRUE(windows.previews[0].contains("AYLIK SATIŞ RAPORU")) << windows.previews[0].toStdString();
    EXPECT_TRUE(windows.previews[0].contains("5.000,00")) << windows.previews[0].toStdString();
}

// build() must throw MiravaError whose text is the full layout path followed by " Form Dosyasi
// Bulunamadi".
TEST_P(LayoutBandedReportTest, AMissingLayoutStopsTheReport) {
    TextReportContext context = TextReportSetup::fromDataModule(dm(), "YOK.RPR");
    const QString path = QDir(home()).filePath("Tsr/YOK.RPR");
    try {
        LayoutBandedReport::build(dm(), context, path, "YOK.RPR", sales());
        ADD_FAILURE() << "a missing layout must stop the report";
    } catch (const MiravaError& error) {
        EXPECT_EQ(error.text(), path + " Form Dosyasi Bulunamadi");
    }
}

MIRAVA_ON_BOTH_ENGINES(LayoutBandedReportTest);

} // namespace
