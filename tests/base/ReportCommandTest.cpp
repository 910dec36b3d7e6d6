/*
 * Runs the program's report command as a separate process against the test's home folder and
 * checks its output, exit status and side effects. The run subcommand fills an .fr3 template from
 * SQL statements and either writes a PDF or mails it. The text subcommand prints a .rpr definition
 * to standard output or to a file. Each test also walks a table of refused arguments, where status
 * 2 marks an argument error and status 1 a failure while running.
 */
#include "support/DbTest.h"
#include "support/PdfText.h"
#include "support/ProgramRun.h"
#include "support/SmtpSink.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

using namespace mirava;
using namespace mirava::test;

namespace {

class ReportCommandTest : public DbTest {
protected:
    // Every call passes --home, so the child process works in this test's home folder.
    ProgramRun report(const QStringList& args) {
        return ProgramRun::mirava(QStringList{"--home", home(), "report"} + args);
    }
};

TEST_P(ReportCommandTest, RunWritesTheShippedTemplateOverTheStatementsAndChangesNothing) {
    ASSERT_TRUE(applyTables({"UYEKART"}));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO) VALUES "
                              "(1, 'Ayşe', 'Işık', 'K-1'), (2, 'Ömer', 'Çınar', 'K-2')"));
    const QString pdf = home() + "/uyeler.pdf";
    // A statement that changes rows still hands them over, and is undone.
    const ProgramRun run = report(
        {"run", "F401.fr3", "--sql",
         "DELETE FROM UYEKART RETURNING UYEID, ADI, SOYADI, KARTNO, CINSIYETI, DTARIHI, CEP, EMAIL, EVIL",
         "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The command prints the PDF path followed by its page count.
    EXPECT_EQ(run.out, pdf + ": 1 sayfa\n");
    const QString text = PdfText(pdf).simplified();
    EXPECT_TRUE(text.contains("Üye Listesi")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Ayşe Işık K-1")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Ömer Çınar K-2")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Toplam 2 üye"));
    EXPECT_TRUE(text.contains("Sayfa 1 / 1"));
    // Both rows are still present after the DELETE ... RETURNING fed the report.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKART"), 2);

    const struct {
        QStringList args;
        int status;
        const char* inErr;
    } refused[] = {
        {{"run", "F401.fr3"}, 2, "--pdf FILE or --mail ADDRESS is required"},
        {{"print"}, 2, "usage"},
        {{"run", "Yok.fr3", "--pdf", pdf}, 1, "Yok.fr3 rapor şablonu bulunamadı."},
        {{"run", "F401.fr3", "--sql", "SELECT * FROM YOKTABLO", "--pdf", pdf}, 1, "1. sorgu çalışmadı"},
    };
    // Each refused call must exit with its status and name the reason on standard error.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.args.join(' ').toStdString());
        const ProgramRun bad = report(r.args);
        EXPECT_EQ(bad.status, r.status);
        EXPECT_TRUE(bad.err.contains(QString::fromUtf8(r.inErr))) << bad.err.toStdString();
    }
}

TEST_P(ReportCommandTest, RunMailsTheReportAsAPdfAttachment) {
    ASSERT_TRUE(applyTables({"UYEKART"}));
    SmtpSink sink;
    // The sink must be set up before the run, and its failure text explains why not.
    ASSERT_TRUE(sink.configureDesk()) << sink.failure().toStdString();
    // The query supplies every column the template reads as literals, so the table needs no rows.
    const ProgramRun run = report(
        {"run", "F401.fr3", "--sql",
         "SELECT 1 AS UYEID, 'Ayşe' AS ADI, 'Işık' AS SOYADI, 'K-1' AS KARTNO, 'K' AS CINSIYETI, NULL AS "
         "DTARIHI, NULL AS CEP, NULL AS EMAIL, NULL AS EVIL",
         "--mail", "mudur@ornek.com.tr"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The output names the recipient, then the attachment, whose name starts with the template
    // name.
    EXPECT_TRUE(run.out.startsWith("mudur@ornek.com.tr: F401.fr3_")) << run.out.toStdString();
    const QList<QJsonObject> received = sink.messages();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0]["subject"].toString(), "Mirava F401 Çıktısı");
    EXPECT_EQ(received[0]["rcptTos"].toArray().first().toString(), "mudur@ornek.com.tr");
    EXPECT_EQ(received[0]["attachments"].toArray().size(), 1);
}

TEST_P(ReportCommandTest, TextRunsAShippedDefinitionUnderItsConditionsWithoutAWindow) {
    ASSERT_TRUE(applyTables({"UYEKART", "UYEGELIS"}));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO) VALUES "
                              "(1, 'Ayşe', 'Işık', 'K-1'), (2, 'Ömer', 'Çınar', 'K-2')"));
    // --param limits ADI to a range whose two ends are the same name. The output must show that
    // condition and only the matching member's row.
    const ProgramRun shown = report({"text", "GI105.rpr", "--param", "ADI=Ayşe..Ayşe"});
    ASSERT_EQ(shown.status, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.contains("ÜYE DEVAM DURUMLARI")) << shown.out.toStdString();
    EXPECT_TRUE(shown.out.contains(" Koşullar : ADI: Ayşe .. Ayşe")) << shown.out.toStdString();
    EXPECT_TRUE(shown.out.contains("Işık")) << shown.out.toStdString();
    EXPECT_FALSE(shown.out.contains("Çınar")) << shown.out.toStdString();

    const QString file = home() + "/devam.txt";
    // Two runs with kind 3 into the same file leave the heading twice, because kind 3 appends.
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ(report({"text", "GI105.rpr", "--kind", "3", "--out", file}).status, 0);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()).count("ÜYE DEVAM DURUMLARI"), 2)
        << "kind 3 adds to the file";

    const struct {
        QStringList args;
        int status;
        const char* inErr;
    } refused[] = {
        {{"text", "GI105.rpr", "--kind", "9"}, 2, "--kind is 0, 2, 3 or 5"},
        {{"text", "GI105.rpr", "--kind", "2"}, 2, "--out FILE is required"},
        {{"text", "YOK.rpr"}, 1, "Rapor Dosyasi Bulunamadi"},
    };
    // Kind 9, and kind 2 without --out, are argument errors. A missing definition fails while
    // running.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.args.join(' ').toStdString());
        const ProgramRun bad = report(r.args);
        EXPECT_EQ(bad.status, r.status);
        EXPECT_TRUE(bad.err.contains(QString::fromUtf8(r.inErr))) << bad.err.toStdString();
    }
}

MIRAVA_ON_BOTH_ENGINES(ReportCommandTest);

} // namespace
