/*
 * Runs whole query reports against a database on each engine. The fixture creates a small sales
 * table, fixes the working date and writes a definition file. Each test then builds a QueryReport
 * from a definition name and runs it with a QueryReportChoice of condition rows, extra text,
 * grouping and ordering fields, output kind and file. The result gives back the rows read, the
 * statement run, and either the file written or, when no file is named, the text lines.
 * Definitions are written with LayoutFileText into the RPR subfolder, where the reports below find
 * them by name.
 */
#include "textreports/QueryReport.h"
#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "datamodule/ParamStore.h"
#include "foundation/MiravaError.h"
#include "reports/ReportDataset.h"
#include "reports/ReportMenuCommands.h"
#include "support/DbTest.h"
#include "support/PdfText.h"
#include "support/QStringPrinter.h"
#include "textreports/LayoutFileText.h"
#include "textreports/TextOutputKind.h"

#include <QFile>

using namespace mirava;
using namespace mirava::test;

namespace {

class QueryReportTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // TextOutputKind::reset runs before each test, so each starts from the same output-kind
        // state.
        TextOutputKind::reset();
        // The working date is what BUGUN becomes, so SATIS.rpr reads only rows dated on or before
        // it.
        dm().ctx().workingDate = QDate(2026, 12, 17);
        TMiravaDB& db = dm().DB();
        ASSERT_TRUE(db.run("CREATE TABLE QRSATIS (SUBEID INTEGER, ADI VARCHAR(20), TUTAR DOUBLE PRECISION, "
                           "TARIH TIMESTAMP)"));
        // Dates go in as dialect literals built into the SQL text, while branch, name and amount
        // are bound as parameters.
        const auto add = [&](int branch, const char* name, double amount, const QDate& day) {
            return db.run("INSERT INTO QRSATIS (SUBEID, ADI, TUTAR, TARIH) VALUES (?, ?, ?, " +
                              db.dialect().dateLiteral(day) + ")",
                          {branch, QString::fromUtf8(name), amount});
        };
        ASSERT_TRUE(add(1, "Ayşe", 10.5, QDate(2026, 12, 1)));
        ASSERT_TRUE(add(1, "Ahmet", 20, QDate(2026, 12, 5)));
        ASSERT_TRUE(add(2, "Ahmet Can", 7, QDate(2026, 12, 16)));
        // Zeynep's row is dated after the working date, so every SATIS.rpr run leaves it out;
        // branches 1 and 2 get two rows each.
        ASSERT_TRUE(add(2, "Zeynep", 100, QDate(2026, 12, 20)));
        // Statement, kind 0, one heading line, then a band of a 12-wide ADI slot, a number slot
        // with two decimals and a date slot.
        define("SATIS.rpr", {"SELECT ADI, TUTAR, TARIH FROM QRSATIS WHERE TARIH <= BUGUN ORDER BY ADI", "0",
                             " Satışlar", "{[ADI       ][~2TUTAR:N][TARIH:D   ]}"});
    }
    // An ASSERT inside a helper ends only the helper, so a failed write is reported but the
    // calling test carries on.
    void define(const QString& name, const QStringList& lines) {
        ASSERT_TRUE(LayoutFileText::write(dm().folder().subFolder("RPR") + name, lines));
    }
    QString readFile(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromUtf8(file.readAll());
    }
    // Each kind gets its own file under the test home, named by the kind number, so runs of
    // different kinds never overwrite each other.
    QueryReportChoice toFile(int kind) {
        QueryReportChoice choice;
        choice.kind = kind;
        choice.outputFile = home() + "/out." + QString::number(kind);
        return choice;
    }
};

TEST_P(QueryReportTest, ConditionsNarrowTheRowsAndTheTextGoesToTheChosenFile) {
    QueryReport report(dm(), "SATIS.rpr");
    QueryReportChoice choice = toFile(3);
    // The range keeps names from Ahmet up to Ahmet Z, which drops Ayşe, and the LIKE pattern's
    // trailing * must match both Ahmet names; Zeynep is out by date.
    choice.rows = {{"ADI", "Ahmet", "Ahmet Z"}};
    choice.extra = "AND ADI LIKE 'Ahmet*'";
    const QueryReportResult result = report.run(choice);
    EXPECT_EQ(result.writtenFile, choice.outputFile);
    EXPECT_EQ(result.rows->rowCount(), 2);
    const QStringList lines = readFile(choice.outputFile).split("\r\n");
    EXPECT_EQ(lines.value(0), " Satışlar");
    // The description line loses its final space in the file but keeps the last comma.
    EXPECT_EQ(lines.value(1), " Koşullar : ADI: Ahmet .. Ahmet Z,");
    // Values fill their slots with no separator: the name padded to the slot width, the amount
    // right-aligned with a decimal comma and two decimals, then the date as day.month.year.
    EXPECT_EQ(lines.value(3), " Ahmet             20,0005.12.2026   ");
    EXPECT_EQ(lines.value(4), " Ahmet Can          7,0016.12.2026   ");
    EXPECT_TRUE(readFile(choice.outputFile).contains(" Listelenen    2"));

    // "Dosyaya Ekle" adds to what the file already holds.
    report.run(choice);
    // Counting the heading shows the first run's text is still there after the second run.
    EXPECT_EQ(readFile(choice.outputFile).count(" Satışlar"), 2);
}

TEST_P(QueryReportTest, GroupingAndOrderComeFromTheScreen) {
    define("SUBE.rpr",
           {"SELECT SUBEID, ADI, TUTAR FROM QRSATIS WHERE 1=1", "0", "{[SUBEID:N][ADI       ][+TUTAR ]}"});
    QueryReport report(dm(), "SUBE.rpr");
    QueryReportChoice choice;
    // The group field goes first in the ORDER BY, ahead of the chosen order field.
    choice.groupField = "SUBEID";
    choice.orderField = "ADI";
    const QueryReportResult result = report.run(choice);
    EXPECT_TRUE(result.statement.endsWith("ORDER BY SUBEID, ADI")) << result.statement.toStdString();
    // No output file is named, so the text stays in the result's lines.
    const QStringList& lines = result.unshownText.lines;
    ASSERT_GE(lines.size(), 10);
    // The first line is the heading of the branch 1 group, and each branch's two rows give a count
    // line.
    EXPECT_EQ(lines.value(0), " 1") << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.join('\n').contains(" Adet :    2")) << lines.join('\n').toStdString();
}

TEST_P(QueryReportTest, XmlAndSpreadsheetKindsWriteTheRows) {
    QueryReport report(dm(), "SATIS.rpr");
    // Kinds 5, 2 and 1 write an XML file with field elements, a non-empty spreadsheet and a PDF
    // whose text holds the data.
    const QueryReportResult xml = report.run(toFile(5));
    EXPECT_TRUE(readFile(xml.writtenFile).contains(">Ayşe</field>"))
        << readFile(xml.writtenFile).left(400).toStdString();
    const QueryReportResult sheet = report.run(toFile(2));
    EXPECT_TRUE(QFile::exists(sheet.writtenFile));
    EXPECT_GT(QFile(sheet.writtenFile).size(), 0);
    const QueryReportResult banded = report.run(toFile(1));
    const QString pdf = PdfText(banded.writtenFile);
    EXPECT_TRUE(pdf.contains("Ayşe")) << pdf.toStdString();
    // The banded run builds a template named after the definition and keeps it in the FR3
    // subfolder.
    EXPECT_TRUE(QFile::exists(dm().folder().subFolder("FR3") + "SATIS.FR3")) << "the built template is kept";
}

TEST_P(QueryReportTest, ABranchUserIsHeldToTheBranchWhateverTheScreenSent) {
    define("SUBE.rpr",
           {"SELECT SUBEID, ADI FROM QRSATIS WHERE 1=1 ORDER BY ADI", "0", "{[SUBEID:N][ADI       ]}"});
    // A branch id in the context makes branchRow present, and the run keeps only branch 2 rows
    // even though the screen asks for branch 1 and ORs in a wide name range.
    dm().ctx().branchId = 2;
    QueryReport report(dm(), "SUBE.rpr");
    ASSERT_TRUE(report.branchRow().has_value());
    QueryReportChoice choice;
    choice.rows = {{"SUBEID", "1", "1"}, {"ADI", "A", "Zz", true}};
    const QueryReportResult result = report.run(choice);
    // Branch 2 holds Ahmet Can and Zeynep, and this statement has no date limit, so both come
    // back, Ahmet Can first by name.
    ASSERT_EQ(result.rows->rowCount(), 2);
    EXPECT_EQ(result.rows->value(0, 1).toString(), "Ahmet Can");
}

TEST_P(QueryReportTest, StepsThroughTheValuesOfAField) {
    define("UYE.rpr", {"SELECT ADI, TUTAR FROM QRSATIS ORDER BY TUTAR", "0", "{[ADI       ][~2TUTAR:N]}"});
    QueryReport report(dm(), "UYE.rpr");
    // step looks for the next or previous value of a field among the statement's rows; for ADI the
    // label equals the value.
    const std::optional<QueryStep> next = report.step("ADI", "Ahmet", true);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->value, "Ahmet Can");
    EXPECT_EQ(next->label, "Ahmet Can");
    // The amounts are 7, 10.5, 20 and 100, so going back from 20 gives 10.5.
    const std::optional<QueryStep> previous = report.step("TUTAR", "20", false);
    ASSERT_TRUE(previous.has_value());
    EXPECT_DOUBLE_EQ(previous->value.toDouble(), 10.5);
    // Zeynep is the last name, so no next value exists.
    EXPECT_FALSE(report.step("ADI", "Zeynep", true).has_value());
}

TEST_P(QueryReportTest, ARefusedOrMissingDefinitionRunsNothing) {
    define("GIZLI.rpr", {"SELECT * FROM USERS", "0", "{[KODU]}"});
    QueryReport secret(dm(), "GIZLI.rpr");
    // A refused statement throws from run, while a missing definition throws already in the
    // constructor.
    EXPECT_THROW(secret.run({}), MiravaError);
    try {
        QueryReport missing(dm(), "YOK.rpr");
        FAIL() << "a missing definition must stop the report";
    } catch (const MiravaError& error) {
        // The error text ends with the definition name followed by the not-found message.
        EXPECT_TRUE(error.text().endsWith("YOK.rpr Rapor Dosyasi Bulunamadi")) << error.text().toStdString();
    }
}

TEST_P(QueryReportTest, ASingleRecordFormIsPrintedOncePerRow) {
    // A .SBL definition with a plain layout line: the line is printed once per row, with no band
    // braces.
    define("FIS.SBL",
           {"SELECT ADI, TUTAR FROM QRSATIS WHERE TUTAR < 50 ORDER BY ADI", "0", "Fiş: [ADI       ]"});
    QueryReport report(dm(), "FIS.SBL");
    const QueryReportResult result = report.run({});
    // Rows under 50 in name order, each name padded to the 12-character slot width.
    EXPECT_EQ(result.unshownText.lines,
              (QStringList{"Fiş: Ahmet       ", "Fiş: Ahmet Can   ", "Fiş: Ayşe        "}));
}

TEST_P(QueryReportTest, EveryShippedMenuDefinitionPrintsItsHeadingAndData) {
    TMiravaDB& db = dm().DB();
    // Creates the member tables and one member with visits on three days, so each shipped report
    // has at least one row to print.
    ASSERT_TRUE(applyTables({"UYEKART", "UYEGELIS"}));
    ASSERT_TRUE(db.run(
        "INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, CEP) VALUES (1, 'Şule', 'Öz', 'K1', '555')"));
    for (const QDate& day : {QDate(2025, 12, 15), QDate(2026, 12, 14), QDate(2026, 12, 15)}) {
        ASSERT_TRUE(db.run("INSERT INTO UYEGELIS (UYEID, TARIH, TIP) VALUES (1, " +
                           db.dialect().dateLiteral(day) + ", 'GIRIS')"));
    }
    QStringList shipped;
    for (const ReportMenuCommands::Command& command : ReportMenuCommands::all()) {
        if (command.isTextReport())
            shipped.append(command.templateName);
    }
    // Exactly eight menu commands are text reports; this count must follow ReportMenuCommands if
    // it gains or loses one.
    ASSERT_EQ(shipped.size(), 8);
    for (const QString& name : shipped) {
        SCOPED_TRACE(name.toStdString());
        // QueryReport::open must succeed for each shipped name before a report is built from it.
        ASSERT_TRUE(QueryReport::open(dm(), name, "1.0"));
        QueryReport report(dm(), name);
        const QueryReportResult result = report.run({});
        ASSERT_GE(result.rows->rowCount(), 1);
        const QString text = result.unshownText.lines.join('\n');
        const QString heading = report.definition().layout.value(5).trimmed();
        EXPECT_TRUE(text.contains(heading)) << text.toStdString();
        EXPECT_TRUE(text.contains(" Listelenen")) << text.toStdString();
    }
}

// Instantiates this fixture's parameterised tests through the project macro.
MIRAVA_ON_BOTH_ENGINES(QueryReportTest);

} // namespace
