/*
 * Exercises the report runner and its helpers against the membership tables on each engine. It
 * covers menu list reports with their shipped templates, per-language template copies, the list
 * right, printing selected rows through the chooser, managing chooser files and pinned printers,
 * detail queries from template variables, creating missing templates, run-only variables, and
 * mailing a report as a PDF. SetUp creates the tables and database objects the report commands
 * read. It inserts three members, two membership types and three contracts dated relative to
 * today, so the running and about-to-end cases hold on any day. Output is collected in m_output
 * and messages in the scripted message service, and both are read back as text.
 */
#include "reports/ReportRunner.h"
#include "data/DbObjectInstaller.h"
#include "data/QueryResult.h"
#include "datamodule/DatabaseMaintenance.h"
#include "datamodule/ParamStore.h"
#include "datamodule/SqlRoutines.h"
#include "foundation/MiravaError.h"
#include "members/ContractDbObjects.h"
#include "reports/OpenQuery.h"
#include "reports/ReportChooser.h"
#include "reports/ReportChooserFiles.h"
#include "reports/ReportDbObjects.h"
#include "reports/ReportFolders.h"
#include "reports/ReportMenuCommands.h"
#include "reports/ReportTemplateFile.h"
#include "support/DbTest.h"
#include "support/PdfText.h"
#include "support/RecordingReportOutput.h"
#include "support/SmtpSink.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

using namespace mirava;
using namespace mirava::test;

namespace {

// One text over the first dataset's current row, printed once: a template of one record.
ReportTemplate recordTemplate(const QString& text) {
    ReportTemplate report;
    ReportBand band;
    band.name = QStringLiteral("Kayit");
    band.height = 10;
    ReportObject object;
    object.name = QStringLiteral("Metin");
    object.text = text;
    object.geometry = QRectF(0, 0, 100, 8);
    band.objects = {object};
    report.bands = {band};
    return report;
}

class ReportRunnerTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYEKART", "UYELIKTIP", "KRUYEUYELIK", "UYEISLEM", "UYEGELIS", "AJANDA",
                                 "KRHIZMET", "SUBELER", "USERGRUP", "GRUPYETKI"}));
        // Computed columns are rebuilt once the tables exist, and the contract and report database
        // objects are installed before any rows go in, so the report queries find them.
        DatabaseMaintenance(dm()).recreateComputedColumns();
        DbObjectInstaller installer(dm());
        ContractDbObjects::install(installer);
        ReportDbObjects::install(installer);
        // Member 1 gets a birth date and a marriage date in the current month, member 2 only a
        // birth date in 2012, and member 3 neither date.
        ASSERT_TRUE(ExecSQL(
            "INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, DTARIHI, EVLILIKT, CINSIYETI, UTIPID) "
            "VALUES (1, 'Ayşe', 'Işık', 'K1', ?, ?, 'K', 1), (2, 'Ömer', 'Çınar', 'K2', ?, NULL, 'E', 1), "
            "(3, 'Şule', 'Gür', 'K3', NULL, NULL, 'K', 2)",
            {QDate(1990, QDate::currentDate().month(), 1), QDate(2015, QDate::currentDate().month(), 3),
             QDate(2012, 1, 1)}));
        ASSERT_TRUE(ExecSQL("INSERT INTO UYELIKTIP (UTIPID, UYELIKTIPI, SURESI, SURETURU) VALUES "
                            "(1, 'Yıllık Fitness', 12, 30), (2, 'Günlük Havuz', 10, 1)"));
        const QDate today = QDate::currentDate();
        // Contract 1 began eleven months ago, ends in 20 days and has member 2 as its double.
        // Contract 2 starts in two days and ends in twelve. Contract 3 ended a year ago. The
        // by-type and expiring lists are checked against these spans.
        ASSERT_TRUE(ExecSQL(
            "INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, UTIPID, SOZLESMENO, BTARIH, STARIH, AKTIF, "
            "DOUBLE_UYEID, TUTAR) VALUES (1, 1, 1, 'S-1', ?, ?, 1, 2, 1200), (2, 3, 2, 'S-2', ?, ?, 1, "
            "NULL, 100), (3, 2, 1, 'S-3', ?, ?, 1, NULL, 900)",
            {today.addMonths(-11), today.addDays(20), today.addDays(2), today.addDays(12), today.addYears(-2),
             today.addYears(-1)}));
    }
    // Records previews, prints with their printers, and templates opened for design. A preview
    // holds a prepared report's texts joined by '|', as the detail test's expectation shows.
    RecordingReportOutput m_output;
};

TEST_P(ReportRunnerTest, EveryReportMenuCommandReadsItsDataAndShowsItsShippedTemplate) {
    QHash<QString, QString> shown;
    for (const ReportMenuCommands::Command& command : ReportMenuCommands::all()) {
        SCOPED_TRACE(command.caption.toStdString());
        // Commands with no template, and text reports, do not go through RunListReport, so they
        // are skipped.
        if (command.templateName.isEmpty() || command.isTextReport())
            continue;
        QueryResult rows;
        // Each command's SQL is built for the connected engine's dialect, with its parameters when
        // it has a parameter function.
        ASSERT_TRUE(OpenQuery(rows, command.sql(dm().DB().dialect()),
                              command.parameters ? command.parameters() : QVariantList()))
            << dm().DB().lastError().toStdString();
        ReportRunner(dm()).RunListReport(command.templateName, ReportDataset::of(rows));
        // Exactly one new preview per command shows that each run reached the output.
        ASSERT_EQ(m_output.previews.size(), shown.size() + 1) << "no preview";
        EXPECT_FALSE(m_output.previews.last().isEmpty());
        shown.insert(command.caption, m_output.previews.last());
    }
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).isEmpty())
        << messages().texts(ScriptedMessageService::Error).join('\n').toStdString();
    const QString byType = shown.value("Üyelik Tiplerine Göre Dağılımları");
    // Today runs the annual contract of Ayşe with Ömer as its double member, and the daily pass of
    // Şule that starts in two days; Ömer's own contract has ended.
    EXPECT_TRUE(byType.contains("Yıllık Fitness (12 ay): 2 üye — double 1, tek 0, 18 altı 0, 18 ve üstü 1"))
        << qPrintable(byType);
    EXPECT_TRUE(byType.contains("Günlük Havuz (10 gün): 1 üye — double 0, tek 1, 18 altı 0, 18 ve üstü 0"))
        << qPrintable(byType);
    const QString expiring = shown.value("Üyeliği Dolacak Olanlar");
    EXPECT_TRUE(expiring.contains("Ayşe Işık")) << qPrintable(expiring);
    EXPECT_TRUE(expiring.contains("Ömer Çınar")) << "the second member of Ayşe's contract is listed with it";
    EXPECT_FALSE(expiring.contains("S-3")) << "an ended contract is not about to end";
    EXPECT_TRUE(QFile::exists(dm().folder().filePath("FR3/F401.fr3"))) << "shipped templates are copied in";
}

TEST_P(ReportRunnerTest, AForeignLanguageGetsItsOwnCopyThatLaterChangesToTheOriginalNeverOverwrite) {
    // A language other than the base one makes templatePath point into FR3_en, and the test
    // expects that copy to exist after the call.
    dm().ctx().language = "en";
    ReportFolders folders(dm());
    const QString english = folders.templatePath("F401.fr3");
    EXPECT_EQ(QDir::cleanPath(english), QDir::cleanPath(dm().folder().filePath("FR3_en/F401.fr3")));
    ASSERT_TRUE(QFile::exists(english));
    ReportTemplate changed = ReportTemplateFile::load(english);
    changed.setObjectText("Baslik", "Member List");
    ReportTemplateFile::save(changed, english);
    // The base template in FR3 is changed after the English copy exists. The English copy must
    // keep its own title, as the load below checks.
    ReportTemplate original = ReportTemplateFile::load(dm().folder().filePath("FR3/F401.fr3"));
    original.setObjectText("Baslik", "Üye Listesi (yeni)");
    ReportTemplateFile::save(original, dm().folder().filePath("FR3/F401.fr3"));

    EXPECT_EQ(ReportTemplateFile::load(folders.templatePath("F401.fr3")).findObject("Baslik")->text,
              "Member List");
    // Switching to German makes templatePath resolve a German copy. Its title shows which file
    // that copy was taken from.
    dm().ctx().language = "de";
    const QString german = folders.templatePath("F401.fr3");
    EXPECT_EQ(ReportTemplateFile::load(german).findObject("Baslik")->text, "Member List")
        << "another language starts from the English copy";
}

TEST_P(ReportRunnerTest, TheListRightIsRequiredWhenTheBusinessSaysSo) {
    // The user group is set while GRUPYETKI has no rows, so no right is granted and only the
    // parameter decides.
    dm().ctx().UserG = "MASA";
    QueryResult rows;
    ASSERT_TRUE(OpenSQL(rows, "SELECT * FROM UYEKART"));
    ReportRunner(dm()).RunListReport("F401.fr3", ReportDataset::of(rows));
    ASSERT_EQ(m_output.previews.size(), 1) << "no right is needed by default";

    // With the parameter on, the run throws before any preview is made, so the preview count stays
    // at one.
    ASSERT_TRUE(dm().params().WriteParam("Raporlar", "Menudeki Raporlar Liste Yetkisi Ile Sinirli", "1"));
    try {
        ReportRunner(dm()).RunListReport("F401.fr3", ReportDataset::of(rows));
        ADD_FAILURE() << "ran without the right";
    } catch (const MiravaError& e) {
        EXPECT_EQ(e.text(), "F401.fr3 raporunu almaya yetkili degilsiniz.");
    }
    EXPECT_EQ(m_output.previews.size(), 1);
}

TEST_P(ReportRunnerTest, EachSelectedRowIsPrintedWithTheListOnThatRow) {
    QueryResult members;
    ASSERT_TRUE(OpenSQL(members, "SELECT UYEID, ADI, SOYADI FROM UYEKART ORDER BY UYEID"));
    const QString folder = ReportFolders(dm()).chooserFolder("TFUyeKart");
    ReportTemplateFile::save(recordTemplate("[frDB.ADI] [frDB.SOYADI]"), folder + "/Kart.fr3");
    // The factory wraps the member query as frDB on each call, so every print reads whichever row
    // moveTo left the query on.
    ReportChooser chooser(dm(), folder, [&members] {
        ReportData data;
        data.set("frDB", ReportDataset::of(members));
        return data;
    });
    QVector<int> visited;
    chooser.selectedRows = {0, 2, 1};
    // Rewinds the query and steps forward row times. For example, row 2 means first followed by
    // two next calls, landing on the third member.
    chooser.moveTo = [&](int row) {
        visited.append(row);
        members.first();
        for (int i = 0; i < row; ++i)
            members.next();
    };
    // run returns how many reports it produced. Three selected rows give three prints, in
    // selection order, each on the named printer.
    EXPECT_EQ(chooser.run("Kart.fr3", ReportQuestion::Answer::Print, "Kasa"), 3);
    EXPECT_EQ(visited, QVector<int>({0, 2, 1}));
    EXPECT_EQ(m_output.prints, QStringList({"Ayşe Işık", "Şule Gür", "Ömer Çınar"}));
    EXPECT_EQ(m_output.printers, QStringList({"Kasa", "Kasa", "Kasa"}));

    // With no selection, one preview comes from the query's current row. The last moveTo call left
    // it on row 1, the second member.
    chooser.selectedRows.clear();
    EXPECT_EQ(chooser.run("Kart.fr3", ReportQuestion::Answer::Preview, {}), 1);
    EXPECT_EQ(m_output.previews, QStringList({"Ömer Çınar"}))
        << "without a selection, the row the list stands on";
}

TEST_P(ReportRunnerTest, ChooserFilesAreRemovedNumberedCopiedAndRenamedInTheirFolder) {
    const QString folder = ReportFolders(dm()).chooserFolder("TFUyeKart", "Ozel");
    ReportChooserFiles files(dm(), folder);
    const auto make = [&] { ReportTemplateFile::save(recordTemplate("x"), folder + "/Liste.fr3"); };
    make();
    // The default authority level is below kManagerLevel, so removing throws until the level is
    // raised.
    EXPECT_THROW(files.remove("Liste.fr3"), MiravaError) << "a desk user cannot remove templates";
    dm().ctx().authorityLevel = ReportChooserFiles::kManagerLevel;
    // Removing moves the file into a SIL subfolder under a numbered name. The number grows with
    // each removal of the same name: Sil-1, then Sil-2.
    EXPECT_TRUE(files.remove("Liste.fr3").endsWith("/SIL/Liste.fr3 Sil-1"));
    make();
    EXPECT_TRUE(files.remove("Liste.fr3").endsWith("/SIL/Liste.fr3 Sil-2"));
    make();
    // Each copy takes the next number: Kopya 1, then Kopya 2.
    EXPECT_EQ(files.copy("Liste.fr3"), "Liste.fr3 Kopya 1");
    EXPECT_EQ(files.copy("Liste.fr3"), "Liste.fr3 Kopya 2");
    EXPECT_FALSE(files.rename("Liste.fr3", "Liste.fr3 Kopya 1")) << "a name in use";
    EXPECT_FALSE(files.rename("Liste.fr3", "../Liste.fr3")) << "outside the folder";
    EXPECT_TRUE(files.rename("Liste.fr3", "Yeni.fr3"));
    // The listing holds the two copies and the renamed file; the removed files under SIL do not
    // appear.
    EXPECT_EQ(files.files(), QStringList({"Liste.fr3 Kopya 1", "Liste.fr3 Kopya 2", "Yeni.fr3"}));

    dm().ctx().computerName = "DESK1";
    // With the default parameter, a pin is stored per computer and folder, so every template in
    // the folder reports it.
    files.pinPrinter("Yeni.fr3", "Kasa");
    EXPECT_EQ(files.pinnedPrinter("Liste.fr3 Kopya 1"), "Kasa") << "one printer per computer by default";
    // With the per-form parameter on, the key also carries the template name, as printerKey shows.
    // The earlier computer-wide pin then no longer answers for Yeni.fr3.
    ASSERT_TRUE(dm().params().WriteParam("Rapor Seç", "Form Adı bazinda Yazici Sabitlensin", "1"));
    EXPECT_EQ(files.pinnedPrinter("Yeni.fr3"), "");
    files.pinPrinter("Yeni.fr3", "Etiket");
    EXPECT_EQ(files.pinnedPrinter("Yeni.fr3"), "Etiket");
    EXPECT_EQ(files.printerKey("Yeni.fr3"), "DESK1 " + folder + " Yeni.fr3 Std Yazıcı");
}

TEST_P(ReportRunnerTest, DetailQueriesOfTheTemplateRunAndAMissingMasterFieldOnlyWarns) {
    ReportTemplate report = recordTemplate("");
    report.bands[0].kind = ReportBand::Kind::MasterData;
    report.bands[0].dataset = "frDB";
    report.bands[0].objects[0].text = "[frDB.ADI]:";
    ReportBand detail;
    detail.kind = ReportBand::Kind::DetailData;
    detail.name = "Sozlesmeler";
    detail.dataset = "frDB2";
    detail.height = 6;
    ReportObject number;
    number.text = "[frDB2.SOZLESMENO]";
    number.geometry = QRectF(10, 0, 50, 5);
    detail.objects = {number};
    report.bands.append(detail);
    // SQLD holds the detail query and DFIELD its linking field. MFIELD, the master field, is
    // missing for the first run.
    report.setVariable("SQLD", "SELECT UYEID, SOZLESMENO FROM KRUYEUYELIK ORDER BY SOZLESMENO");
    report.setVariable("DFIELD", "UYEID");
    ReportTemplateFile::save(report, dm().folder().filePath("FR3/Detay.fr3"));
    QueryResult members;
    ASSERT_TRUE(OpenSQL(members, "SELECT UYEID, ADI FROM UYEKART ORDER BY UYEID"));

    ReportRunner(dm()).RunListReport("Detay.fr3", ReportDataset::of(members));
    // The missing MFIELD comes out once as an info message rather than an error, and a preview is
    // still made.
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info),
              QStringList({"Detay SQL İçin Master Field Tanımlayınız : MFIELD ?"}));
    ASSERT_EQ(m_output.previews.size(), 1) << "the report still runs";

    report.setVariable("MFIELD", "UYEID");
    ReportTemplateFile::save(report, dm().folder().filePath("FR3/Detay.fr3"));
    ReportRunner(dm()).RunListReport("Detay.fr3", ReportDataset::of(members));
    // With both fields set, detail rows match on UYEID, so member 1 shows S-1, member 2 shows S-3
    // and member 3 shows S-2.
    EXPECT_EQ(m_output.previews.last(), "Ayşe:|S-1|Ömer:|S-3|Şule:|S-2");
}

TEST_P(ReportRunnerTest, AMissingTemplateIsOfferedToBeCreatedAndOpenedInTheDesigner) {
    // The scripted answer replies to the question asked about a missing list template. No leaves
    // no file behind and opens no designer.
    messages().answerConfirm(ConfirmResult::No);
    ReportRunner(dm()).RunListReport("Yok.fr3", {});
    EXPECT_FALSE(QFile::exists(dm().folder().filePath("FR3/Yok.fr3")));
    EXPECT_TRUE(m_output.designed.isEmpty());

    messages().answerConfirm(ConfirmResult::Yes);
    ReportRunner(dm()).RunListReport("Yok.fr3", {});
    EXPECT_TRUE(messages()
                    .texts(ScriptedMessageService::Info)
                    .contains("Dizayn Dosyası Yaratıldı ; Rapor İçin FSDM.q tablosunu kullanınız..."));
    ASSERT_EQ(m_output.designed.size(), 1);
    EXPECT_NO_THROW(ReportTemplateFile::load(m_output.designed.first()));

    // RunReport creates and opens a missing template without asking.
    ReportRunner(dm()).RunReport("Kart2.fr3", {});
    ASSERT_EQ(m_output.designed.size(), 2) << "a screen's template is made without asking";
    EXPECT_TRUE(m_output.designed.last().endsWith("Kart2.fr3"));
}

TEST_P(ReportRunnerTest, RunVariablesReachTheTemplateForOneRunOnly) {
    ReportTemplate report = recordTemplate("[frDB.ADI]: [AKTIF]");
    report.setVariable("AKTIF", "yok");
    ReportTemplateFile::save(report, dm().folder().filePath("FR3/Degisken.fr3"));
    QueryResult member;
    ASSERT_TRUE(OpenSQL(member, "SELECT ADI FROM UYEKART WHERE UYEID = 1"));
    ReportRunner runner(dm());
    // Run variables match template variables regardless of case, as "aktif" fills AKTIF. They
    // apply to the next run only, so the second run prints the template's own "yok".
    runner.variables.insert("aktif", "42");
    runner.RunReport("Degisken.fr3", ReportDataset::of(member));
    runner.RunReport("Degisken.fr3", ReportDataset::of(member));
    // A value inserted after those runs reaches the following list run the same way.
    runner.variables.insert("AKTIF", "7");
    runner.RunListReport("Degisken.fr3", ReportDataset::of(member));
    EXPECT_EQ(m_output.previews, QStringList({"Ayşe: 42", "Ayşe: yok", "Ayşe: 7"}));
    EXPECT_EQ(ReportTemplateFile::load(dm().folder().filePath("FR3/Degisken.fr3")).variable("AKTIF"), "yok")
        << "a run never writes its values into the template";
}

TEST_P(ReportRunnerTest, AMailedReportArrivesAsAPdfWithItsRecipientAndSubjectAndARefusalSaysWhy) {
    SmtpSink sink;
    // configureDesk points the desk's mail settings at the sink, which collects each message it
    // receives.
    ASSERT_TRUE(sink.configureDesk()) << sink.failure().toStdString();
    ReportTemplate report = recordTemplate("[frDB.ADI] [frDB.SOYADI]");
    report.fileName = dm().folder().filePath("FR3/Kart.fr3");
    QueryResult member;
    // The query adds an EMAIL column, which the mailed report's recipient is expected to come
    // from.
    ASSERT_TRUE(
        OpenSQL(member, "SELECT ADI, SOYADI, 'ayse@ornek.com.tr' AS EMAIL FROM UYEKART WHERE UYEID = 1"));
    ReportData data;
    data.set("frDB", ReportDataset::of(member));
    ReportRunner runner(dm());
    // prepare lays the report out, and deliver with Mail sends it as a single PDF attachment.
    runner.deliver(runner.prepare(report, data), ReportQuestion::Answer::Mail);
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).isEmpty())
        << messages().texts(ScriptedMessageService::Error).join('\n').toStdString();
    const QList<QJsonObject> received = sink.messages();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0]["rcptTos"].toArray().first().toString(), "ayse@ornek.com.tr");
    EXPECT_EQ(received[0]["subject"].toString(), "Mirava Kart Çıktısı");
    const QJsonArray attachments = received[0]["attachments"].toArray();
    ASSERT_EQ(attachments.size(), 1);
    const QJsonObject pdf = attachments.first().toObject();
    EXPECT_TRUE(pdf["filename"].toString().startsWith("Kart.fr3_"));
    QFile file(home() + "/gelen.pdf");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The attachment arrives as base64. Decoding it into a file lets PdfText read the printed name
    // back.
    file.write(QByteArray::fromBase64(pdf["data"].toString().toLatin1()));
    file.close();
    EXPECT_EQ(PdfText(file.fileName()).simplified(), "Ayşe Işık");

    // This sink demands a user and password, and the desk is configured with the wrong password,
    // so sending is refused.
    SmtpSink guarded("kasa", "doğru");
    ASSERT_TRUE(guarded.configureDesk("kasa", "yanlış")) << guarded.failure().toStdString();
    // Earlier messages are cleared so only this run's errors are counted.
    messages().clear();
    runner.deliver(runner.prepare(report, data), ReportQuestion::Answer::Mail);
    const QStringList errors = messages().texts(ScriptedMessageService::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith("Mail Gönderilemedi. Nedeni:")) << errors.first().toStdString();
    EXPECT_TRUE(guarded.messages().isEmpty());
}

// Instantiates every runner test on both database engines.
MIRAVA_ON_BOTH_ENGINES(ReportRunnerTest);

} // namespace
