/*
 * Lays the sales-by-branch XML template out over real tables on each database engine and checks
 * both the prepared pages and the written PDF. SetUp creates and fills a sale table and a
 * sale-line table, opens both in a fixed order and registers them as frDB and frDB2. prepare then
 * runs a layout over those datasets with the fixture's environment. The tests check group and
 * grand totals, page numbers, the repeated page header, bands that move whole to the next page, a
 * kept-together group, and a master dropped for having no detail rows.
 */
#include "reports/ReportLayout.h"
#include "data/QueryResult.h"
#include "datamodule/SqlRoutines.h"
#include "reports/ReportPdf.h"
#include "reports/ReportTemplateFile.h"
#include "support/DbTest.h"
#include "support/PdfText.h"

#include <QRegularExpression>

using namespace mirava;
using namespace mirava::test;

namespace {

// Sales by branch: each sale (master) has lines (detail); grouped by branch, with group and grand
// totals, the page number out of the page count, and rows tall enough to need several pages.
const char* kSalesTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<miravaReport format="1">
  <paper width="210" height="297" left="10" top="10" right="10" bottom="10"/>
  <band kind="ReportTitle" name="Title" height="12">
    <text name="Baslik" x="0" y="0" width="190" height="10" size="14" bold="1">Şube Satışları ĞÜŞİÖÇ ğüşıöç</text>
  </band>
  <band kind="PageHeader" name="Header" height="8">
    <text name="Ust" x="0" y="0" width="190" height="7">Satış listesi</text>
  </band>
  <band kind="GroupHeader" name="BranchHeader" height="10" condition="frDB.SUBE" keepTogether="0">
    <text name="SubeAdi" x="0" y="0" width="190" height="8" bold="1">Şube: [SUBE]</text>
  </band>
  <band kind="MasterData" name="Sales" height="30" dataset="frDB">
    <text name="Musteri" x="0" y="0" width="120" height="7">Müşteri [frDB.MUSTERI] no [Line#]</text>
  </band>
  <band kind="DetailData" name="Lines" height="7" dataset="frDB2" masterBand="Sales" masterFields="SATISID" detailFields="SATISID">
    <text name="Urun" x="10" y="0" width="100" height="6">[frDB2.URUN]</text>
    <text name="Tutar" x="120" y="0" width="60" height="6" format="number" pattern="#,##0.00" align="right">[frDB2.TUTAR]</text>
  </band>
  <band kind="GroupFooter" name="BranchFooter" height="10" group="BranchHeader">
    <text name="SubeToplam" x="0" y="0" width="180" height="8" align="right">Şube toplamı [SUBE]: [SUM(frDB2.TUTAR)] / [COUNT(Sales)] satış</text>
  </band>
  <band kind="PageFooter" name="Footer" height="10">
    <text name="Sayfa" x="130" y="2" width="60" height="7" align="right">Sayfa [Page#] / [TotalPages#]</text>
  </band>
  <band kind="ReportSummary" name="Summary" height="10">
    <text name="Genel" x="0" y="0" width="180" height="8" align="right" format="number">Genel toplam: [SUM(frDB2.TUTAR)]</text>
  </band>
</miravaReport>
)";

// The datasets live in m_data, so a test can replace one before calling prepare, as the
// keep-together test does with frDB2.
class ReportLayoutTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // When the base setup skipped the engine or failed, no tables are created and the test is
        // left to that skip or failure.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(ExecSQL("CREATE TABLE SATIS (SATISID INTEGER, SUBE VARCHAR(20), MUSTERI VARCHAR(50))"));
        ASSERT_TRUE(ExecSQL("CREATE TABLE SATISKALEM (SATISID INTEGER, URUN VARCHAR(50), TUTAR FLOAT)"));
        ASSERT_TRUE(
            ExecSQL("INSERT INTO SATIS VALUES (1, 'Merkez', 'Ayşe Işık'), (2, 'Merkez', 'Çağrı Öz'), "
                    "(3, 'Merkez', 'Şükrü Gül'), (4, 'Otel', 'İpek Uğur'), (5, 'Otel', 'Ömer Çınar'), "
                    "(6, 'Otel', 'Ülkü Şen'), (7, 'Otel', 'Gökçe Ilgın')"));
        ASSERT_TRUE(
            ExecSQL("INSERT INTO SATISKALEM VALUES (1, 'Masaj', 1250.5), (1, 'Sauna', 300), "
                    "(2, 'Havuz', 99.25), (3, 'Masaj', 1250.5), (4, 'Fitness', 2000), "
                    "(5, 'Sauna', 300), (5, 'Havuz', 100), (6, 'Masaj', 1000), (7, 'Hamam', 450.75)"));
        QueryResult sales;
        QueryResult lines;
        // Sales are ordered by branch, so each branch forms one consecutive run for the group on
        // frDB.SUBE. Lines are ordered by sale id, so each sale's lines sit together for the
        // SATISID link.
        ASSERT_TRUE(OpenSQL(sales, "SELECT SATISID, SUBE, MUSTERI FROM SATIS ORDER BY SUBE, SATISID"));
        ASSERT_TRUE(OpenSQL(lines, "SELECT SATISID, URUN, TUTAR FROM SATISKALEM ORDER BY SATISID, URUN"));
        m_data.set("frDB", ReportDataset::of(sales));
        m_data.set("frDB2", ReportDataset::of(lines));
    }

    // Each call builds a new layout over the fixture's data and environment and returns the pages
    // it prepares.
    PreparedReport prepare(const ReportTemplate& report) {
        ReportLayout layout(report, m_data, m_env);
        return layout.prepare();
    }

    static QStringList textsOf(const PreparedPage& page) {
        QStringList texts;
        for (const PreparedItem& item : page.items)
            texts.append(item.text);
        return texts;
    }

    ReportData m_data;
    ReportEnvironment m_env;
};

TEST_P(ReportLayoutTest, MasterDetailGroupsGiveTotalsPageNumbersAndTurkishLettersInThePdf) {
    const ReportTemplate report = ReportTemplateFile::fromXml(kSalesTemplate, "Satis.fr3");
    const PreparedReport prepared = prepare(report);
    const QString pdf = home() + "/Satis.pdf";
    ReportPdf::write(prepared, pdf);

    // The PDF must hold exactly the prepared pages. Seven 30 mm sale bands plus their lines, group
    // bands, title and header do not fit one page body.
    const int pages = PdfPageCount(pdf);
    ASSERT_EQ(pages, prepared.pages.size());
    ASSERT_GE(pages, 2) << "rows are tall enough to need a second page";
    const QString all = PdfText(pdf).simplified();
    EXPECT_TRUE(all.contains("Şube Satışları ĞÜŞİÖÇ ğüşıöç")) << qPrintable(all);
    EXPECT_TRUE(all.contains("Müşteri Ayşe Işık no 1"));
    EXPECT_TRUE(all.contains("Müşteri Gökçe Ilgın no 7"));
    // Merkez: 1250,50 + 300 + 99,25 + 1250,50; Otel: 2000 + 300 + 100 + 1000 + 450,75.
    EXPECT_TRUE(all.contains("Şube toplamı Merkez: 2.900,25 / 3 satış")) << qPrintable(all);
    EXPECT_TRUE(all.contains("Şube toplamı Otel: 3.850,75 / 4 satış")) << qPrintable(all);
    // The grand total is the sum of both branch totals, 2.900,25 + 3.850,75 = 6.751,00.
    EXPECT_TRUE(all.contains("Genel toplam: 6.751,00"));
    EXPECT_TRUE(all.contains("1.250,50"));
    // The Merkez header comes first, and its footer closes the group before the next branch header
    // starts.
    EXPECT_LT(all.indexOf("Şube: Merkez"), all.indexOf("Şube: Otel"));
    EXPECT_LT(all.indexOf("Şube toplamı Merkez"), all.indexOf("Şube: Otel"));
    // Every page, from 1 to the count, is checked for its own "Sayfa n / total" text and the page
    // header.
    for (int page = 1; page <= pages; ++page) {
        const QString text = PdfText(pdf, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Sayfa %1 / %2").arg(page).arg(pages))) << qPrintable(text);
        EXPECT_TRUE(text.contains("Satış listesi")) << "the page header repeats on page " << page;
    }
}

TEST_P(ReportLayoutTest, ABandThatDoesNotFitMovesWholeToTheNextPage) {
    ReportTemplate report = ReportTemplateFile::fromXml(kSalesTemplate, "Satis.fr3");
    const PreparedReport prepared = prepare(report);
    // The page body ends at the bottom margin less the 10 mm page footer band: 297 − 10 − 10 =
    // 277.
    const double bodyBottom = report.paper.pageSize().height() - report.paper.marginBottom - 10;
    int masterRows = 0;
    for (int p = 0; p < prepared.pages.size(); ++p) {
        const PreparedPage& page = prepared.pages[p];
        // Pages after the first open with the page header's text, since the title prints on the
        // first page only.
        if (p > 0) {
            EXPECT_EQ(page.items.first().text, "Satış listesi") << "the page header opens page " << p + 1;
        }
        for (const PreparedItem& item : page.items) {
            // The page number lies inside the footer band below the body limit, so it is left out
            // of the check.
            if (item.object->name == "Sayfa")
                continue;
            EXPECT_LE(item.rect.bottom(), bodyBottom + 1e-6) << qPrintable(item.text);
            if (item.object->name == "Musteri") {
                ++masterRows;
                // The 30 mm sale band starts where all of it fits on its page.
                EXPECT_LE(item.rect.top() + 30, bodyBottom + 1e-6);
            }
        }
    }
    // All seven sales print exactly once, none lost or repeated across a page break.
    EXPECT_EQ(masterRows, 7);
    EXPECT_TRUE(textsOf(prepared.pages.first()).contains("Şube Satışları ĞÜŞİÖÇ ğüşıöç"));
    EXPECT_FALSE(textsOf(prepared.pages.last()).contains("Şube Satışları ĞÜŞİÖÇ ğüşıöç"))
        << "the title is on the first page only";
}

TEST_P(ReportLayoutTest, KeptTogetherGroupStartsOnANewPageAndEmptyDetailsDropTheirMaster) {
    ReportTemplate report = ReportTemplateFile::fromXml(kSalesTemplate, "Satis.fr3");
    // keepTogether on the branch header asks that a whole group share one page.
    report.findBand("BranchHeader")->keepTogether = true;
    // Deleting the lines of sale 2 leaves that master with no detail rows. frDB2 is reopened and
    // replaced so the report reads the rows as they are after the delete.
    ASSERT_TRUE(ExecSQL("DELETE FROM SATISKALEM WHERE SATISID = 2"));
    QueryResult lines;
    ASSERT_TRUE(OpenSQL(lines, "SELECT SATISID, URUN, TUTAR FROM SATISKALEM ORDER BY SATISID, URUN"));
    m_data.set("frDB2", ReportDataset::of(lines));

    const PreparedReport prepared = prepare(report);
    int otelPage = -1;
    for (int p = 0; p < prepared.pages.size(); ++p)
        if (textsOf(prepared.pages[p]).contains("Şube: Otel"))
            otelPage = p;
    ASSERT_GE(otelPage, 0);
    QStringList otel = textsOf(prepared.pages[otelPage]);
    EXPECT_TRUE(otel.contains("Şube toplamı Otel: 3.850,75 / 4 satış")) << "the whole group is on one page";
    QStringList all;
    for (const PreparedPage& page : prepared.pages)
        all += textsOf(page);
    EXPECT_FALSE(all.join('|').contains("Çağrı Öz")) << "a sale without lines is left out";
    // With sale 2 gone, Merkez keeps sales 1 and 3, totalling 1250,5 + 300 + 1250,5 = 2801 over 2
    // sales.
    EXPECT_TRUE(all.contains("Şube toplamı Merkez: 2801 / 2 satış"));
}

// Instantiates every test of the fixture on both database engines.
MIRAVA_ON_BOTH_ENGINES(ReportLayoutTest);

} // namespace
