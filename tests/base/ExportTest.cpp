/*
 * Tests the export pieces. These are the name helpers (column letters, sheet names, list file
 * names, CSV file names), the text formats built from an ExportTable (CSV, HTML, XML, plain text),
 * and the xlsx writer, whose files are read back through XlsxReader. members() builds the two-row
 * table that most tests share. Each row keeps its raw values, the texts formatted by
 * RegionalFormats, and an optional background per cell. Comparing the same table across formats
 * shows which formats write raw values and which write the display texts.
 */
#include "export/ColumnLetters.h"
#include "export/CsvExport.h"
#include "export/ExportFileName.h"
#include "export/ExportTableBuilder.h"
#include "export/ExportToCsv.h"
#include "export/HtmlExport.h"
#include "export/SheetName.h"
#include "export/SpreadsheetWriter.h"
#include "export/TextExport.h"
#include "export/XmlExport.h"
#include "foundation/RegionalFormats.h"
#include "support/XlsxReader.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace mirava;
using mirava::test::XlsxReader;

namespace {

std::string s(const QString& text) {
    // Converts to std::string so gtest prints the text itself when a comparison fails.
    return text.toStdString();
}

// Two members: Turkish text, a date, a date with time, an amount, a count, and an empty cell.
ExportTable members() {
    ExportTable table;
    table.columns = {{"ADI", "Adı Soyadı"},
                     {"BTARIH", "Başlama", QMetaType::QDateTime},
                     {"TUTAR", "Tutar", QMetaType::Double, true},
                     {"ADET", "Adet", QMetaType::LongLong},
                     {"NOTLAR", "Notlar"}};
    // The second row holds quotes, angle brackets, an ampersand and a semicolon, which each format
    // has to quote or escape. The first row's NOTLAR is null.
    const QVector<QVector<QVariant>> rows = {
        {QStringLiteral("Şule Çağlayan"), QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 1234.5, 3, QVariant()},
        {QStringLiteral("İsmail \"Öz\" <b>&"), QDateTime(QDate(2023, 12, 31), QTime(18, 30)), -0.25, 0,
         QStringLiteral("a;b")},
    };
    for (const auto& row : rows) {
        table.values.append(row);
        QVector<QString> texts;
        for (const QVariant& v : row)
            texts.append(RegionalFormats::formatValue(v));
        table.texts.append(texts);
        // Starts every cell with an empty optional, meaning no background.
        table.backgrounds.append(QVector<std::optional<quint32>>(row.size()));
    }
    // Only the amount of the second row is coloured. The HTML and xlsx tests look for this colour
    // at that cell (C3 in the sheet).
    table.backgrounds[1][2] = 0xFFCC00;
    return table;
}

// Letters count in bijective base 26: 27 gives AA, 52 gives AZ, 677 (26·26+1) gives ZA, and 702
// (26·27) gives ZZ. Column 0 and anything past ZZ give a false result.
TEST(ExportNames, ColumnLettersRunFromAToZZ) {
    const struct {
        int column;
        const char* letters;
    } cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {677, "ZA"}, {702, "ZZ"}};
    for (const auto& c : cases)
        EXPECT_EQ(ColumnLetters::of(c.column), QString::fromLatin1(c.letters)) << c.column;
    EXPECT_FALSE(ColumnLetters::of(0));
    EXPECT_FALSE(ColumnLetters::of(703));
}

TEST(ExportNames, SheetNameDropsRefusedCharactersAndIsCutTo30) {
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"Üye Listesi", "Üye Listesi"},
        {"Gelir/Gider: (Aylık) \"Özet\" 'A' [1]*?\\,", "GelirGider Aylık Özet A 1"},
        {"Çok uzun bir başlık otuz karakteri aşıyor", "Çok uzun bir başlık otuz karak"},
        {"[]?*", "Liste"},
        {"", "Liste"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s(SheetName::fromTitle(QString::fromUtf8(c.title))), c.name) << c.title;
}

// A spreadsheet name is folder, caption, "_year_month_day" without zero padding, the generator's
// number and the extension. So 7 gives "..._2024_3_57.xlsx". Slashes become "_" before the cut to
// 25, which leaves "Gelir_Gider_Raporu ve çok". Document names carry no date, and a blank caption
// becomes "Liste".
TEST(ExportNames, ListFileNamesFollowTheCaption) {
    const QDate day(2024, 3, 5);
    const auto seven = [] { return 7; };
    EXPECT_EQ(s(ExportFileName::forSpreadsheet("/d/Users/AYSE/", "Üye Listesi", day, ".xlsx", seven)),
              "/d/Users/AYSE/Üye Listesi_2024_3_57.xlsx");
    // Slashes become "_" before the caption is cut to 25 characters.
    EXPECT_EQ(s(ExportFileName::forSpreadsheet("/d/", "Gelir/Gider\\Raporu ve çok uzun açıklaması",
                                               QDate(2025, 11, 23), ".xlsx", [] { return 99; })),
              "/d/Gelir_Gider_Raporu ve çok_2025_11_2399.xlsx");
    EXPECT_EQ(s(ExportFileName::forDocument("/d/", "Üye / Kart", ".html")), "/d/Üye _ Kart.html");
    EXPECT_EQ(s(ExportFileName::forDocument("/d/", "  ", ".txt")), "/d/Liste.txt");
    // Checks that without a generator the number stays within 0..99. It reads the number by
    // removing the known prefix and the two-character ".x".
    for (int i = 0; i < 50; ++i) {
        const QString name = ExportFileName::forSpreadsheet("/d/", "A", day, ".x");
        const int number = name.mid(QStringLiteral("/d/A_2024_3_5").size()).chopped(2).toInt();
        ASSERT_TRUE(number >= 0 && number <= 99) << s(name);
    }
}

// The base name is upper-cased and the folder is left as it is. ".xls" and ".rpr" are removed
// regardless of case, so "satis.XLSX" loses ".XLS" and keeps its last X, which gives SATISX.
TEST(ExportNames, CsvNameIsUpperCasedWithoutSpreadsheetAndReportExtensions) {
    const struct {
        const char* given;
        const char* written;
    } cases[] = {
        {"/home/ayse/EXPORT/Üye Listesi", "/home/ayse/EXPORT/ÜYE LISTESI.csv"},
        {"/home/ayse/EXPORT/rapor.xls", "/home/ayse/EXPORT/RAPOR.csv"},
        {"/data/RPR/gelir.rpr", "/data/RPR/GELIR.csv"},
        {"/data/RPR/satis.XLSX", "/data/RPR/SATISX.csv"},
        {"liste", "LISTE.csv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s(CsvExportFileName(QString::fromUtf8(c.given))), c.written) << c.given;
}

// A UTF-8 BOM comes first, then the field names (not the captions), then the display texts. Every
// field is quoted, empty ones too, and followed by ";" including the last. Embedded quotes are
// doubled. Each line ends in CRLF, so the split leaves an empty fourth piece.
TEST(ExportDocuments, CsvQuotesEveryFieldAndDoublesQuotes) {
    const QByteArray csv = CsvExport::content(members());
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4) << csv.toStdString();
    EXPECT_EQ(s(lines[0]), "\"ADI\";\"BTARIH\";\"TUTAR\";\"ADET\";\"NOTLAR\";");
    EXPECT_EQ(s(lines[1]), "\"Şule Çağlayan\";\"05.03.2024\";\"1.234,50\";\"3\";\"\";");
    EXPECT_EQ(s(lines[2]), "\"İsmail \"\"Öz\"\" <b>&\";\"31.12.2023 18:30\";\"-0,25\";\"0\";\"a;b\";");
    EXPECT_EQ(lines[3], QString());
}

// The title and the cells are HTML-escaped. The coloured cell gets a style with lower-case hex.
// Three <tr> rows means one header row and two data rows.
TEST(ExportDocuments, HtmlEscapesTextsAndDeclaresUtf8) {
    const QString html = QString::fromUtf8(HtmlExport::content(members(), QStringLiteral("Üye <Listesi>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>Üye &lt;Listesi&gt;</h1>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<th>Adı Soyadı</th><th>Başlama</th>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>İsmail &quot;Öz&quot; &lt;b&gt;&amp;</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td class=\"n\" style=\"background: #ffcc00\">-0,25</td>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>&")));
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), 3);
}

// XML carries machine values rather than display texts: an ISO datetime, and 1234.5 with a dot. A
// null value leaves out its field element. The parser gathers each column's field|caption|type and
// attaches each field's text to the most recent row.
TEST(ExportDocuments, XmlKeepsMachineValuesAndLeavesNullsOut) {
    QXmlStreamReader xml(XmlExport::content(members(), QStringLiteral("Üye \"Listesi\"")));
    QStringList columns;
    QVector<QHash<QString, QString>> rows;
    QString title;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("list"))
            title = xml.attributes().value("title").toString();
        else if (xml.name() == QLatin1String("column"))
            columns.append(QStringList{xml.attributes().value("field").toString(),
                                       xml.attributes().value("caption").toString(),
                                       xml.attributes().value("type").toString()}
                               .join('|'));
        else if (xml.name() == QLatin1String("row"))
            rows.append(QHash<QString, QString>());
        else if (xml.name() == QLatin1String("field")) {
            const QString name = xml.attributes().value("name").toString();
            rows.last().insert(name, xml.readElementText());
        }
    }
    ASSERT_FALSE(xml.hasError()) << s(xml.errorString());
    EXPECT_EQ(s(title), "Üye \"Listesi\"");
    EXPECT_EQ(s(columns.join(',')),
              "ADI|Adı "
              "Soyadı|text,BTARIH|Başlama|datetime,TUTAR|Tutar|amount,ADET|Adet|integer,NOTLAR|Notlar|text");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(s(rows[0].value("BTARIH")), "2024-03-05T00:00:00");
    EXPECT_EQ(s(rows[0].value("TUTAR")), "1234.5");
    EXPECT_FALSE(rows[0].contains("NOTLAR"));
    EXPECT_EQ(s(rows[1].value("ADI")), "İsmail \"Öz\" <b>&");
    EXPECT_EQ(s(rows[1].value("NOTLAR")), "a;b");
}

TEST(ExportDocuments, TextAlignsColumnsUnderTheTitle) {
    ExportTable table = members();
    table.texts[0][4] = QStringLiteral("iki\nsatır");
    const QStringList lines =
        QString::fromUtf8(TextExport::content(table, QStringLiteral("Üyeler"))).split('\n');
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(s(lines[0]), "Üyeler");
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Adı Soyadı")));
    // Every column starts at the same place on every line.
    const qsizetype amountAt = lines[2].indexOf(QStringLiteral("Tutar"));
    EXPECT_EQ(lines[4].indexOf(QStringLiteral("1.234,50")), amountAt);
    EXPECT_EQ(lines[5].indexOf(QStringLiteral("-0,25")), amountAt);
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral("iki satır")));
}

class SpreadsheetWriterTest : public ::testing::Test {
protected:
    // Each test writes into its own temporary directory, which is removed with the fixture.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// With default options, the bold captions fill row 1 and the data starts in row 2. Dates are
// written as serial day numbers with a date format, and with a time fraction when they have a
// time. The amount is numeric with #,##0.00 and the count uses General. A null cell has no value.
// A background becomes an ARGB fill with an FF alpha.
TEST_F(SpreadsheetWriterTest, WritesNativeCellsUnderBoldCaptions) {
    SpreadsheetOptions options;
    options.sheetName = QStringLiteral("Üyeler");
    QString error;
    ASSERT_TRUE(SpreadsheetWriter(options).write(members(), path("a.xlsx"), &error)) << s(error);
    const XlsxReader x(path("a.xlsx"));
    ASSERT_TRUE(x.ok()) << s(x.error());
    EXPECT_EQ(x.sheetNames(), QStringList{"Üyeler"});
    EXPECT_EQ(s(x.value("A1")), "Adı Soyadı");
    EXPECT_TRUE(x.bold("A1"));
    EXPECT_EQ(s(x.value("A2")), "Şule Çağlayan");
    EXPECT_EQ(s(x.value("A3")), "İsmail \"Öz\" <b>&");
    // 2024-03-05 is day 45356 of the spreadsheet calendar; 18:30 is 0.7708333 of a day.
    EXPECT_EQ(s(x.value("B2")), "45356");
    EXPECT_EQ(s(x.numberFormat("B2")), "dd.mm.yyyy");
    EXPECT_NEAR(x.value("B3").toDouble(), 45291.7708333, 1e-6);
    EXPECT_EQ(s(x.numberFormat("B3")), "dd.mm.yyyy hh:mm");
    EXPECT_EQ(s(x.value("C2")), "1234.5");
    EXPECT_EQ(s(x.type("C2")), "n");
    EXPECT_EQ(s(x.numberFormat("C2")), "#,##0.00");
    EXPECT_EQ(s(x.value("D3")), "0");
    EXPECT_EQ(s(x.numberFormat("D3")), "General");
    EXPECT_FALSE(x.hasValue("E2"));
    EXPECT_EQ(s(x.value("E3")), "a;b");
    EXPECT_EQ(s(x.fill("C3")), "FFFFCC00");
    EXPECT_EQ(x.fill("C2"), QString());
    EXPECT_EQ(x.rowCount(), 3);
    // Columns are as wide as their longest text.
    EXPECT_GT(x.columnWidth(0), x.columnWidth(3));
    EXPECT_GE(x.columnWidth(0), QStringLiteral("İsmail \"Öz\" <b>&").size());
    EXPECT_GE(x.columnWidth(1), QStringLiteral("31.12.2023 18:30").size());
}

// numbersAsText writes the display texts of numbers as non-numeric cells, and turning backgrounds
// off drops the fill.
TEST_F(SpreadsheetWriterTest, NumbersAsTheGridShowsThemAndNoBackgrounds) {
    SpreadsheetOptions options;
    options.numbersAsText = true;
    options.backgrounds = false;
    ASSERT_TRUE(SpreadsheetWriter(options).write(members(), path("b.xlsx")));
    const XlsxReader x(path("b.xlsx"));
    ASSERT_TRUE(x.ok()) << s(x.error());
    EXPECT_EQ(s(x.value("C2")), "1.234,50");
    EXPECT_NE(s(x.type("C2")), "n");
    EXPECT_EQ(s(x.value("D2")), "3");
    EXPECT_NE(s(x.type("D2")), "n");
    EXPECT_EQ(x.fill("C3"), QString());
    // Dates stay dates.
    EXPECT_EQ(s(x.value("B2")), "45356");
}

// The heading puts the two company lines in A1/A2 and the date and time in the last column
// (E1/E2), right-aligned, all at size 8. The trimmed title is merged across every column in row 3.
// Row 4 stays empty, the captions move to row 5, and the data starts in row 6.
TEST_F(SpreadsheetWriterTest, HeadingOverTheColumns) {
    SpreadsheetOptions options;
    options.heading = SpreadsheetHeading{"Mirava", "Otel Spa", QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)),
                                         "  Aylık Üye Listesi "};
    QString error;
    ASSERT_TRUE(SpreadsheetWriter(options).write(members(), path("c.xlsx"), &error)) << s(error);
    const XlsxReader x(path("c.xlsx"));
    ASSERT_TRUE(x.ok()) << s(x.error());
    EXPECT_EQ(s(x.value("A1")), "Mirava");
    EXPECT_EQ(s(x.value("A2")), "Otel Spa");
    EXPECT_EQ(s(x.value("E1")), "05.03.2024");
    EXPECT_EQ(s(x.value("E2")), "09:07:03");
    for (const char* ref : {"A1", "A2", "E1", "E2"})
        EXPECT_EQ(x.fontSize(ref), 8) << ref;
    EXPECT_EQ(s(x.horizontalAlignment("E1")), "right");
    EXPECT_EQ(x.mergedRanges(), QStringList{"A3:E3"});
    EXPECT_EQ(s(x.value("A3")), "Aylık Üye Listesi");
    EXPECT_EQ(x.fontSize("A3"), 14);
    EXPECT_EQ(s(x.fontColour("A3")), "FF000080");
    EXPECT_EQ(s(x.horizontalAlignment("A3")), "center");
    EXPECT_FALSE(x.hasValue("A4"));
    EXPECT_EQ(s(x.value("A5")), "Adı Soyadı");
    EXPECT_EQ(s(x.value("A6")), "Şule Çağlayan");
    EXPECT_EQ(s(x.value("C7")), "-0.25");
}

// With one column the date takes A1, the company cell, and the title stays in A3 without a merge
// range.
TEST_F(SpreadsheetWriterTest, ASingleColumnHeadingHasNoMerge) {
    ExportTable table;
    table.columns = {{"ADI", "Adı"}};
    SpreadsheetOptions options;
    options.heading = SpreadsheetHeading{"Mirava", "", QDateTime(QDate(2024, 3, 5), QTime(9, 7)), "Başlık"};
    ASSERT_TRUE(SpreadsheetWriter(options).write(table, path("d.xlsx")));
    const XlsxReader x(path("d.xlsx"));
    ASSERT_TRUE(x.ok()) << s(x.error());
    EXPECT_EQ(s(x.value("A1")), "05.03.2024");
    EXPECT_EQ(s(x.value("A3")), "Başlık");
    EXPECT_TRUE(x.mergedRanges().isEmpty());
    EXPECT_EQ(s(x.value("A5")), "Adı");
}

// A missing folder fails with the error prefix. A sheet name with brackets is refused after an
// earlier good write: the old f.xlsx keeps its content, and no other file, hidden or not, is left
// behind.
TEST_F(SpreadsheetWriterTest, AFailureLeavesNoFileAndSaysWhy) {
    QString error;
    EXPECT_FALSE(SpreadsheetWriter({}).write(members(), path("yok/e.xlsx"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Excel dosyası yazılamadı : "))) << s(error);
    // An older file of the same name survives a failed write.
    ASSERT_TRUE(SpreadsheetWriter({}).write(members(), path("f.xlsx")));
    SpreadsheetOptions badSheet;
    badSheet.sheetName = QStringLiteral("a[b]");
    EXPECT_FALSE(SpreadsheetWriter(badSheet).write(members(), path("f.xlsx"), &error));
    EXPECT_EQ(s(XlsxReader(path("f.xlsx")).value("A2")), "Şule Çağlayan");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"f.xlsx"});
}

} // namespace
