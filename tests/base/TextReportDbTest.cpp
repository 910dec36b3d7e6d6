/*
 * Database tests for text reports run from layouts. The fixture fills a TRSATIS sales table with
 * rows on both sides of a fixed working date. Each test runs a layout through TextLayoutRun with a
 * context built by TextReportSetup. They cover a query layout with groups and totals, slots with
 * decimals, parameter slots, and the raw printing settings kept per workstation.
 */
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "datamodule/ParamStore.h"
#include "reports/ReportDataset.h"
#include "support/DbTest.h"
#include "support/QStringPrinter.h"
#include "textreports/TextLayoutRun.h"
#include "textreports/TextReportSetup.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class TextReportDbTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Stops when the base fixture skipped this engine or failed, because then there is no
        // database to fill.
        if (IsSkipped() || HasFatalFailure())
            return;
        TMiravaDB& db = dm().DB();
        // The working date is fixed so that BUGUN in the layout's query excludes the "yarın" row,
        // which is dated one day later.
        dm().ctx().workingDate = QDate(2026, 12, 17);
        ASSERT_TRUE(db.run("CREATE TABLE TRSATIS (GRUP VARCHAR(10), ADI VARCHAR(20), ADET INTEGER, "
                           "TUTAR DOUBLE PRECISION, TARIH TIMESTAMP)"));
        const auto add = [&](const char* group, const char* name, int count, double amount,
                             const QDate& day) {
            return db.run("INSERT INTO TRSATIS (GRUP, ADI, ADET, TUTAR, TARIH) VALUES (?, ?, ?, ?, " +
                              db.dialect().dateLiteral(day) + ")",
                          {group, name, count, amount});
        };
        ASSERT_TRUE(add("A", "x", 1, 10.5, QDate(2026, 12, 1)));
        ASSERT_TRUE(add("A", "y", 2, 20.25, QDate(2026, 12, 17)));
        // A row with a zero count, which the extra condition ADET > 0 in the first test removes.
        ASSERT_TRUE(add("A", "iade", 0, -4.0, QDate(2026, 12, 2)));
        ASSERT_TRUE(add("B", "z", 3, 5.0, QDate(2026, 12, 10)));
        ASSERT_TRUE(add("B", "yarın", 7, 99.0, QDate(2026, 12, 18)));
    }
};

TEST_P(TextReportDbTest, ALayoutStatementUpToTheWorkingDateFeedsTheBandUnderTheQueryCondition) {
    TextReportContext context = TextReportSetup::fromDataModule(dm(), QStringLiteral("SATIS.RPR"));
    context.countLine = false;
    // The extra condition is joined to the WHERE of the layout's own query, so group A keeps only
    // x and y.
    context.extraCondition = QStringLiteral("ADET > 0");
    const QStringList layout{
        "Satışlar",
        ">>>>>>>>>>>>>>>",
        "SELECT GRUP, ADI, ADET, TUTAR FROM TRSATIS WHERE TARIH <= BUGUN ORDER BY GRUP, ADI",
        "{[^GRUP ][ADI     ][+ADET ][~2TUTAR   ]}",
    };
    // Both the header record and the row source are null, so the rows come only from the SELECT
    // inside the layout.
    const TextReportOutput out = TextLayoutRun(context).run(layout, nullptr, nullptr);
    const QString underline = u' ' + QString(38, u'_');
    // Each group opens with its value and a dot line. It closes with an underline, a count of its
    // rows and the sums of ADET and TUTAR, for A 1 + 2 = 3 and 10,50 + 20,25 = 30,75. An equals
    // rule and the grand totals 6 and 35,75 end the report.
    const QStringList expected{
        "Satışlar",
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
    EXPECT_EQ(out.lines, expected);
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).isEmpty());
}

TEST_P(TextReportDbTest, ADecimalsSlotFormatsAFractionalAmountButShowsAnIntegerAsItIs) {
    QueryResult record;
    ASSERT_TRUE(
        dm().sql().OpenSQL(record, "SELECT ADET, TUTAR * 117.5 AS TUTAR FROM TRSATIS WHERE ADI = 'x'"));
    const auto header = ReportDataset::of(record);
    const TextReportContext context = TextReportSetup::fromDataModule(dm(), QStringLiteral("UYE.Rpf"));
    const TextReportOutput out =
        TextLayoutRun(context).run({"|[~2TUTAR ]|[~2ADET  ]|"}, header.get(), nullptr);
    EXPECT_EQ(out.lines, QStringList{"|  1.233,75|         1|"});

    QueryResult whole;
    // z's amount is the double 5.0. Though whole, it is still an amount and gets 5,00.
    ASSERT_TRUE(dm().sql().OpenSQL(whole, "SELECT TUTAR FROM TRSATIS WHERE ADI = 'z'"));
    const auto wholeRecord = ReportDataset::of(whole);
    EXPECT_EQ(TextLayoutRun(context).run({"|[~2TUTAR ]|"}, wholeRecord.get(), nullptr).lines,
              QStringList{"|      5,00|"})
        << "a whole amount stays an amount";
}

TEST_P(TextReportDbTest, TheHeadingAndTitleComeFromTheWorkingParameters) {
    ASSERT_TRUE(dm().params().WriteParam("Rapor Tasarim", "Raporda Standart Unvan2", "Mirava Spa Merkezi"));
    const TextReportContext context = TextReportSetup::fromDataModule(dm(), QStringLiteral("UYE.Lst"));
    // The slot is 20 characters wide, brackets included, so the 18-character title is padded with
    // two spaces.
    const TextReportOutput out = TextLayoutRun(context).run({"[UNVAN2            ]"}, nullptr, nullptr);
    EXPECT_EQ(out.lines, QStringList{"Mirava Spa Merkezi  "});
    EXPECT_FALSE(context.heading.isEmpty());
    EXPECT_TRUE(context.countLine);
    EXPECT_FALSE(context.boldByFontField);
}

TEST_P(TextReportDbTest, RawPrintingFollowsThisWorkstationsSettings) {
    // Without terminal parameters, raw printing is condensed, uses 55 lines a page and ends with a
    // form feed.
    const RawPrintSettings defaults = TextReportSetup::rawPrintSettings(dm());
    EXPECT_TRUE(defaults.condensed);
    EXPECT_EQ(defaults.linesPerPage, 55);
    EXPECT_TRUE(defaults.endFormFeed);
    ASSERT_TRUE(dm().params().WriteTerminalParam("Printer", "DOS Çıktı Satır Sayısı", "60"));
    ASSERT_TRUE(dm().params().WriteTerminalParam("Printer", "DOS Çıktısında Dar Yazı Komutu Gönder", "0"));
    ASSERT_TRUE(dm().params().WriteTerminalParam("Printer", "Sayfa Sonu Komutu Gonder", "0"));
    // Clears the parameter cache so that the new terminal values, where "0" switches an option
    // off, are read rather than the earlier ones.
    ClearParamCache();
    const RawPrintSettings changed = TextReportSetup::rawPrintSettings(dm());
    EXPECT_FALSE(changed.condensed);
    EXPECT_EQ(changed.linesPerPage, 60);
    EXPECT_FALSE(changed.endFormFeed);
}

MIRAVA_ON_BOTH_ENGINES(TextReportDbTest);

} // namespace
