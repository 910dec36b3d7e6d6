/*
 * Database tests, run on both engines, for the text print settings each workstation keeps in the
 * CONFIG table, and for how ChartColumns chooses a label column and value columns from a query
 * result. The settings test reads the defaults and shows that a cached value hides a direct table
 * change until save drops the cache. It also checks how blank and padded fields are saved and that
 * another workstation keeps its own values.
 */
#include "textreports/TextPrintSettings.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "reports/ReportDataset.h"
#include "support/DbTest.h"
#include "support/ListRows.h"
#include "support/QStringPrinter.h"
#include "textreports/ChartColumns.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class TextPrintSettingsTest : public DbTest {};

TEST_P(TextPrintSettingsTest, SavingWritesTheFilledValuesForThisWorkstationAndDropsTheCache) {
    // Read with the SettingsScreen defaults. They differ from the plain defaults the other
    // workstation gets below: Courier New and 8 here against Courier and 9 there.
    TextPrintSettings s = TextPrintSettings::read(dm(), TextPrintSettings::Defaults::SettingsScreen);
    EXPECT_EQ(s.screenFontName, "Courier New");
    EXPECT_EQ(s.windowsFontSize, "8");
    EXPECT_EQ(s.windowsLines, "75");
    EXPECT_EQ(s.dosCondensedCode, "027015");
    // A value changed elsewhere while this workstation holds it in its cache.
    EXPECT_EQ(TextPrintSettings::printFromEditor(dm()), false);
    ASSERT_TRUE(dm().DB().run(
        "UPDATE CONFIG SET VALUESTR = '1' WHERE SECTIONSTR = ? AND KEYNAME = ?",
        {dm().params().terminalSection("Printer"), QStringLiteral("Rich Editten Direk Yazdır")}));
    // The direct UPDATE is not seen yet, because printFromEditor still answers from this
    // workstation's cache.
    EXPECT_EQ(TextPrintSettings::printFromEditor(dm()), false);

    s.screenFontName = QStringLiteral("Lucida Console");
    s.screenFontSize = QStringLiteral(" 12 ");
    // The empty and all-space line counts do not overwrite anything and read back as the defaults
    // 75 and 55. The padded font size is stored trimmed, as 12.
    s.windowsLines = QString();
    s.dosLines = QStringLiteral("  ");
    s.dosBoldCode = QStringLiteral("027069");
    ASSERT_TRUE(s.save(dm()));

    // save has dropped the cache, so the flag now reflects the earlier direct UPDATE.
    EXPECT_TRUE(TextPrintSettings::printFromEditor(dm()));
    const TextPrintSettings again = TextPrintSettings::read(dm());
    EXPECT_EQ(again.screenFontName, "Lucida Console");
    EXPECT_EQ(again.screenFontSize, "12");
    EXPECT_EQ(again.windowsLines, "75");
    EXPECT_EQ(again.dosLines, "55");
    EXPECT_EQ(again.dosBoldCode, "027069");
    EXPECT_EQ(again.windowsFontSize, "8");

    ScriptedMessageService otherMessages;
    // A second workstation reads its own section, so none of the values saved above reach it.
    auto other = openWorkstation(QStringLiteral("KASA2"), &otherMessages);
    ASSERT_TRUE(other);
    const TextPrintSettings theirs = TextPrintSettings::read(*other);
    EXPECT_EQ(theirs.screenFontName, "Courier");
    EXPECT_EQ(theirs.windowsFontSize, "9");
    EXPECT_EQ(theirs.dosBoldCode, "027014");
    EXPECT_EQ(TextPrintSettings::landscapeLimit(*other), 105);
    EXPECT_TRUE(TextPrintSettings::fixedPitch(*other));
}

TEST_P(TextPrintSettingsTest, AChartOfAQueryIsNamedByItsFirstTextOrDateAndMeasuredByItsQuantities) {
    TMiravaDB& db = dm().DB();
    ASSERT_TRUE(
        db.run("CREATE TABLE GRSATIS (SATISID INTEGER, TARIH TIMESTAMP, ADI VARCHAR(20), ADET INTEGER, "
               "TUTAR DOUBLE PRECISION, NOTU VARCHAR(20))"));
    // The date goes in through the dialect's literal, so the same insert runs on both engines. A
    // null amount is passed as an empty QVariant.
    const auto add = [&](int id, const QDate& day, const char* name, int count, const QVariant& amount) {
        return db.run("INSERT INTO GRSATIS (SATISID, TARIH, ADI, ADET, TUTAR, NOTU) VALUES (?, " +
                          db.dialect().dateLiteral(day) + ", ?, ?, ?, NULL)",
                      {id, QString::fromUtf8(name), count, amount});
    };
    ASSERT_TRUE(add(1, QDate(2026, 12, 1), "Masaj", 2, QVariant()));
    ASSERT_TRUE(add(2, QDate(2026, 12, 2), "Hamam", 3, 450.5));
    ASSERT_TRUE(add(3, QDate(2026, 12, 2), "Masaj", 1, 900.0));
    // label is the index of the first text or date column, or -1 when there is none. values lists
    // quantity columns by index. The leading SATISID is never among them, while the summed and
    // counted columns are, whatever their alias.
    const struct {
        const char* sql;
        int label;
        QList<int> values;
    } cases[] = {
        {"SELECT SATISID, TARIH, ADI, ADET, TUTAR, NOTU FROM GRSATIS ORDER BY SATISID", 1, {3, 4}},
        {"SELECT ADI, SUM(TUTAR) AS TOPLAM, COUNT(*) AS SAYI FROM GRSATIS GROUP BY ADI ORDER BY ADI",
         0,
         {1, 2}},
        {"SELECT SATISID, ADET FROM GRSATIS", -1, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        QueryResult rows;
        ASSERT_TRUE(db.run(QString::fromUtf8(c.sql), {}, &rows));
        const ChartColumns columns = ChartColumns::defaults(*ReportDataset::of(rows));
        EXPECT_EQ(columns.label, c.label);
        EXPECT_EQ(columns.values, c.values);
    }
}

MIRAVA_ON_BOTH_ENGINES(TextPrintSettingsTest);

} // namespace
