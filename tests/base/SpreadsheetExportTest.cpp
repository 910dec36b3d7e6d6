/*
 * Tests how datasets and query results become ExportTables and how those tables are written as
 * xlsx, CSV, HTML, XML and text files. SetUp creates a UYE table with three members, the third
 * with nulls in every field except its id and password, and sets the current user to AYSE. It also
 * hooks FileOpener so each open request is recorded in m_opened instead of starting a program, and
 * TearDown removes the hook. Terminal parameters under "Excel" choose hidden saving, CSV output
 * and how a CSV is opened; each test reads the written file back to check folder, name, cells and
 * formats.
 */
#include "data/QueryResult.h"
#include "data/SchemaRepair.h"
#include "data/TDDSet.h"
#include "export/ExportTableBuilder.h"
#include "export/ExportToCsv.h"
#include "export/ExportToSpreadsheet.h"
#include "export/ListExport.h"
#include "foundation/FileOpener.h"
#include "foundation/MiravaError.h"
#include "support/DbTest.h"
#include "support/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace mirava;
using namespace mirava::test;

namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

QString readText(const QString& file) {
    QFile f(file);
    // An unreadable file gives an empty string, so the content checks fail instead of the test
    // crashing.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class SpreadsheetExportTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SchemaRepair repair(dm().DB());
        ASSERT_TRUE(repair.createTableIfMissing(
            {"UYE", {Int("UYEID"), Txt("ADI", 40), Dt("BTARIH"), Flt("BAKIYE"), Txt("SIFRE", 10)}}))
            << utf8(repair.lastError());
        const QVariantList rows[] = {
            {1, QStringLiteral("Şule Çağlayan"), QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 1234.5, "x"},
            {2, QStringLiteral("İsmail \"Öz\""), QDateTime(QDate(2023, 12, 31), QTime(18, 30)), -0.25, "y"},
            {3, QVariant(), QVariant(), QVariant(), "z"},
        };
        for (const QVariantList& row : rows)
            ASSERT_TRUE(dm().DB().run(
                "INSERT INTO UYE (UYEID, ADI, BTARIH, BAKIYE, SIFRE) VALUES (?, ?, ?, ?, ?)", row));
        dm().ctx().User = QStringLiteral("AYSE");
        // Records each open request with its pause so the tests can check what would have been
        // opened, and after how long.
        FileOpener::setHook([this](const QString& file, int pauseMs) { m_opened.append({file, pauseMs}); });
    }
    void TearDown() override {
        // Clears the hook so later suites do not append to a fixture that has been destroyed.
        FileOpener::setHook({});
        DbTest::TearDown();
    }
    std::unique_ptr<TDDSet> members() {
        auto ds = std::make_unique<TDDSet>(dm().DB());
        ds->eTableName = QStringLiteral("UYE");
        ds->eOrder = QStringLiteral("UYEID");
        EXPECT_TRUE(ds->open()) << utf8(ds->lastError());
        // Lowercase "sifre" hides SIFRE, so visibility is matched regardless of letter case.
        ds->setFieldVisible(QStringLiteral("sifre"), false);
        return ds;
    }
    void setTerminal(const char* key, const char* value) {
        ASSERT_TRUE(
            WriteTerminalParam(QStringLiteral("Excel"), QString::fromUtf8(key), QString::fromUtf8(value)));
    }

    QVector<QPair<QString, int>> m_opened;
};

TEST_P(SpreadsheetExportTest, DatasetTableHoldsVisibleFieldsAsTheGridShowsThem) {
    auto ds = members();
    const ExportTable all = ExportTableBuilder::fromDataset(*ds);
    QStringList fields;
    for (const ExportColumn& c : all.columns)
        fields.append(c.field);
    EXPECT_EQ(utf8(fields.join(',')), "UYEID,ADI,BTARIH,BAKIYE");
    // The float BAKIYE column is flagged as money and shown with Turkish grouping, so 1234.5
    // becomes "1.234,50".
    EXPECT_TRUE(all.columns[3].money);
    ASSERT_EQ(all.rowCount(), 3);
    // A midnight date shows only the day, while a date with a time adds HH:mm.
    EXPECT_EQ(all.texts[0], (QVector<QString>{"1", "Şule Çağlayan", "05.03.2024", "1.234,50"}));
    EXPECT_EQ(all.texts[1], (QVector<QString>{"2", "İsmail \"Öz\"", "31.12.2023 18:30", "-0,25"}));
    EXPECT_EQ(all.texts[2], (QVector<QString>{"3", "", "", ""}));
    EXPECT_EQ(all.values[1][2].toDateTime(), QDateTime(QDate(2023, 12, 31), QTime(18, 30)));
    // values keep the raw data: a null stays null even though its text is empty.
    EXPECT_TRUE(all.values[2][3].isNull());
    ds->setFieldVisible(QStringLiteral("SIFRE"), true);
    // Starting at row 1 skips the first member; with SIFRE visible again there are five columns.
    const ExportTable fromSecond = ExportTableBuilder::fromDataset(*ds, 1);
    EXPECT_EQ(fromSecond.columnCount(), 5);
    ASSERT_EQ(fromSecond.rowCount(), 2);
    EXPECT_EQ(utf8(fromSecond.texts[0][4]), "y");
}

TEST_P(SpreadsheetExportTest, QueryTableKnowsDatesAndAmountsOnEitherEngine) {
    QueryResult rows;
    ASSERT_TRUE(dm().DB().run("SELECT UYEID, ADI, BTARIH, BAKIYE FROM UYE ORDER BY UYEID", {}, &rows));
    const ExportTable table = ExportTableBuilder::fromQuery(rows);
    ASSERT_EQ(table.columnCount(), 4);
    // Column types come from the query result, and both engines report the integer id as LongLong.
    EXPECT_EQ(table.columns[0].type, QMetaType::LongLong);
    EXPECT_EQ(table.columns[1].type, QMetaType::QString);
    EXPECT_EQ(table.columns[2].type, QMetaType::QDateTime);
    EXPECT_EQ(table.columns[3].type, QMetaType::Double);
    EXPECT_EQ(utf8(table.texts[0][2]), "05.03.2024");
    EXPECT_EQ(utf8(table.texts[1][3]), "-0,25");
    EXPECT_EQ(utf8(table.texts[2][1]), "");
}

TEST_P(SpreadsheetExportTest, HiddenSaveWritesTheHeadedSheetIntoExport) {
    setTerminal("Exceli acmadan kaydet", "1");
    auto ds = members();
    const QString file = ExportToSpreadsheet(*ds, QStringLiteral(" Üye/Listesi: (Mart) "));
    // Hidden saving writes into EXPORT; the slash, colon and parentheses are dropped from the file
    // and sheet name, while the outer spaces remain.
    EXPECT_EQ(utf8(file), utf8(home() + "/EXPORT/ ÜyeListesi Mart .xlsx"));
    EXPECT_TRUE(m_opened.isEmpty());
    const XlsxReader x(file);
    ASSERT_TRUE(x.ok()) << utf8(x.error());
    EXPECT_EQ(x.sheetNames(), QStringList{" ÜyeListesi Mart "});
    // The layout puts the program name in A1, the date in D1 and the time in D2, the title merged
    // across row 3, headings in row 5 and data from row 6.
    EXPECT_EQ(utf8(x.value("A1")), "Mirava");
    EXPECT_FALSE(x.hasValue("A2"));
    EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4}$").match(x.value("D1")).hasMatch())
        << utf8(x.value("D1"));
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(x.value("D2")).hasMatch())
        << utf8(x.value("D2"));
    EXPECT_EQ(x.mergedRanges(), QStringList{"A3:D3"});
    EXPECT_EQ(utf8(x.value("A3")), "Üye/Listesi: (Mart)");
    EXPECT_EQ(utf8(x.value("A5")), "UYEID");
    EXPECT_EQ(utf8(x.value("D5")), "BAKIYE");
    EXPECT_FALSE(x.hasValue("E5"));
    EXPECT_EQ(utf8(x.value("B6")), "Şule Çağlayan");
    // Dates are stored as serial day numbers, and 2024-03-05 is day 45356.
    EXPECT_EQ(utf8(x.value("C6")), "45356");
    EXPECT_EQ(utf8(x.value("D6")), "1234.5");
    EXPECT_EQ(utf8(x.numberFormat("D6")), "#,##0.00");
    // The third member sits in row 8 and has only its id, because its nulls write no cells.
    EXPECT_FALSE(x.hasValue("B8"));
    EXPECT_EQ(utf8(x.value("A8")), "3");
}

TEST_P(SpreadsheetExportTest, ShownSheetIsOpenedFromTemp) {
    auto ds = members();
    const QString file = ExportToSpreadsheet(*ds, QStringLiteral("Üyeler"));
    // Without hidden saving the file goes to Temp and is opened with no pause.
    EXPECT_EQ(utf8(file), utf8(home() + "/Temp/Üyeler.xlsx"));
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0].first, file);
    EXPECT_EQ(m_opened[0].second, 0);
    EXPECT_TRUE(XlsxReader(file).ok());
}

TEST_P(SpreadsheetExportTest, CsvSettingWritesFromTheCurrentRecord) {
    setTerminal("CSV formatinda kaydet", "1");
    auto ds = members();
    // Makes the second member the current record, which the later CSV export starts from.
    ds->moveTo(1);
    // The spreadsheet export writes every row; the CSV export itself starts at the current record.
    const QString all = ExportToSpreadsheet(*ds, QStringLiteral("Üye Listesi"));
    // The CSV name is uppercased and given a .csv extension; the header and all three rows make
    // four CRLF lines.
    EXPECT_EQ(utf8(all), utf8(home() + "/EXPORT/ÜYE LISTESI.csv"));
    EXPECT_EQ(readText(all).count(QStringLiteral("\r\n")), 4);
    EXPECT_TRUE(m_opened.isEmpty());
    setTerminal("CSV formatini Open Office ile ac", "1");
    // The .XLS extension becomes .csv and the base name is uppercased; this export starts at the
    // current record, so it holds the header and two rows.
    const QString rest = ExportToCsv(home() + "/EXPORT/kalan.XLS", *ds);
    EXPECT_EQ(utf8(rest), utf8(home() + "/EXPORT/KALAN.csv"));
    QFile csv(rest);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // The file starts with a UTF-8 byte order mark; fields are separated by semicolons and each is
    // quoted, with inner quotes doubled and a separator after the last field.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes.mid(3).toStdString(), "\"UYEID\";\"ADI\";\"BTARIH\";\"BAKIYE\";\r\n"
                                          "\"2\";\"İsmail \"\"Öz\"\"\";\"31.12.2023 18:30\";\"-0,25\";\r\n"
                                          "\"3\";\"\";\"\";\"\";\r\n");
    ASSERT_EQ(m_opened.size(), 1);
    // With the Open Office setting, the CSV is opened after the list pause.
    EXPECT_EQ(m_opened[0], qMakePair(rest, FileOpener::kListPauseMs));
}

TEST_P(SpreadsheetExportTest, RefusesWhatTheHeadingCannotName) {
    ExportTable wide;
    // Two-letter column names end at ZZ, which is 26 + 26 × 26 = 702 columns, so 703 must be
    // refused.
    wide.columns.resize(703);
    for (int c = 0; c < wide.columnCount(); ++c)
        wide.columns[c].field = wide.columns[c].caption = QStringLiteral("K%1").arg(c);
    try {
        ExportToSpreadsheet(wide, QStringLiteral("Geniş"));
        ADD_FAILURE() << "703 columns were exported";
    } catch (const MiravaError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("702"))) << utf8(e.text());
    }
    // A table with no columns is refused as well.
    EXPECT_THROW(ExportToSpreadsheet(ExportTable{}, QStringLiteral("Boş")), MiravaError);
    wide.columns.resize(702);
    EXPECT_NO_THROW(ExportToSpreadsheet(wide, QStringLiteral("Geniş")));
    // Refused exports must leave no "Boş" file behind in Temp.
    EXPECT_FALSE(QDir(home() + "/Temp").entryList({"Boş*"}).size());
}

TEST_P(SpreadsheetExportTest, ListToolsWriteIntoTheUsersFolderAndOpenAfterAPause) {
    // With the grid number format on, D2 holds the grid text "1.234,50" instead of a number.
    ASSERT_TRUE(WriteParam("Excel", "Sayi Formati Griddeki Gibi Olsun", "1"));
    auto ds = members();
    const ExportTable table = ExportTableBuilder::fromDataset(*ds);
    const QString folder = home() + "/Users/AYSE/";
    const QDate today = QDate::currentDate();
    const QString sheet = ListExport::run(ListExport::Kind::Spreadsheet, table, QStringLiteral("Üye / Kart"),
                                          [] { return 42; });
    EXPECT_EQ(
        utf8(sheet),
        utf8(folder +
             QStringLiteral("Üye _ Kart_%1_%2_%3").arg(today.year()).arg(today.month()).arg(today.day()) +
             "42.xlsx"));
    const XlsxReader x(sheet);
    ASSERT_TRUE(x.ok()) << utf8(x.error());
    EXPECT_EQ(utf8(x.value("A1")), "UYEID");
    EXPECT_EQ(utf8(x.value("D2")), "1.234,50");
    const struct {
        ListExport::Kind kind;
        const char* name;
        const char* contains;
    } documents[] = {
        {ListExport::Kind::Html, "Üye _ Kart.html", "<td>Şule Çağlayan</td>"},
        {ListExport::Kind::Xml, "Üye _ Kart.xml", "<field name=\"ADI\">Şule Çağlayan</field>"},
        {ListExport::Kind::Text, "Üye _ Kart.txt", "1      Şule Çağlayan"},
    };
    for (const auto& d : documents) {
        const QString file = ListExport::run(d.kind, table, QStringLiteral("Üye / Kart"));
        EXPECT_EQ(utf8(file), utf8(folder + QString::fromUtf8(d.name)));
        EXPECT_TRUE(readText(file).contains(QString::fromUtf8(d.contains))) << utf8(readText(file));
    }
    // All four files are opened with the list pause, and the spreadsheet is opened first.
    ASSERT_EQ(m_opened.size(), 4);
    for (const auto& opened : m_opened)
        EXPECT_EQ(opened.second, FileOpener::kListPauseMs);
    EXPECT_EQ(m_opened[0].first, sheet);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(SpreadsheetExportTest);
