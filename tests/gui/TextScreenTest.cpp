/*
 * Drives the text-report output window through real key presses, mouse events and scripted modal
 * answers, and checks what each function key, the find bar and the two print paths produce. Each
 * test builds a report, usually the grouped sales report, hands it to GuiTextOutputWindows and
 * picks the resulting TFCikti out of the top-level widgets. TearDown deletes every such window, so
 * each test sees only its own. Dialog and message answers are queued with whenModalAppears or
 * messages() before the key that opens them is pressed, because the key is delivered synchronously
 * and the dialog must be answered while it is showing. Every test runs once per database engine.
 */
#include "support/DbTest.h"
#include "support/DesktopUrls.h"
#include "support/ListRows.h"
#include "support/ModalAnswer.h"
#include "support/PdfText.h"
#include "support/PrivateCupsServer.h"
#include "textreports/GuiTextOutputWindows.h"
#include "textreports/TFCikti.h"
#include "textreports/TextFindBar.h"
#include "textreports/TextLayoutRun.h"
#include "textreports/TextReportContext.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrlQuery>

using namespace mirava;
using namespace mirava::test;

namespace {

// The spa's sales by service group: a heading, the column titles with their rule, a group per
// service kind with its totals and the grand total.
TextReportOutput salesReport() {
    TextReportContext context;
    context.layoutName = QStringLiteral("SATIS.LST");
    context.heading = QStringLiteral("MİRAVA SPA & WELLNESS");
    context.computerDate = QDate(2026, 12, 17);
    context.countLine = true;
    // TextLayoutRun renders these layout lines against the rows below; the bracketed field names
    // match the column names handed to ListRows::make, so renaming one side alone leaves a field
    // unfilled.
    const QStringList layout{
        QStringLiteral("[MIRAVA                        ]          Tarih : [GTARIH    ]"),
        QStringLiteral("            HİZMET SATIŞLARI (ARALIK 2026)"),
        QString(),
        QStringLiteral(" GRUP         HİZMET               ADET        TUTAR"),
        QStringLiteral(" ------------ -------------------- ----- ------------"),
        QStringLiteral("{[^GRUP      ][ADI                ][+ADET][~2TUTAR     ]}"),
    };
    // Seven rows in three groups, already ordered by GRUP. The find-bar test needs exactly three
    // rows containing "Masajı", and other tests search for "Aromaterapi Masajı" and "Yüz Bakımı
    // (Öğrenci)", so these rows must not change.
    const auto rows =
        ListRows::make({"GRUP", "ADI", "ADET", "TUTAR"}, {{"Masaj", "Aromaterapi Masajı", 12, 10800.0},
                                                          {"Masaj", "İsveç Masajı", 7, 5950.5},
                                                          {"Masaj", "Sıcak Taş Masajı", 4, 4400.0},
                                                          {"Hamam", "Türk Hamamı", 21, 8400.0},
                                                          {"Hamam", "Köpük ve Kese", 15, 6750.0},
                                                          {"Cilt Bakımı", "Yüz Bakımı (Öğrenci)", 3, 1350.0},
                                                          {"Cilt Bakımı", "Çamur Maskesi", 6, 3300.25}});
    // The lines of the returned output are what several tests compare the editor text and the
    // saved file against.
    return TextLayoutRun(context).run(layout, nullptr, rows);
}

// Fixture that adds helpers for showing and driving the output window to the database fixture.
class TextScreenTest : public DbTest {
protected:
    // The windows are deleted before the base tear-down resets the data module, so no output
    // window outlives the TFSDM it was shown with.
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<TFCikti*>(window))
                delete window;
        }
        DbTest::TearDown();
    }

    // Returns the first TFCikti among the top-level widgets, or nullptr if showText opened none.
    // This works only because TearDown has removed the windows of earlier tests.
    TFCikti* show(const TextReportOutput& output) {
        GuiTextOutputWindows windows(dm());
        windows.showText(QStringLiteral("SATIS.LST"), output);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* screen = qobject_cast<TFCikti*>(window))
                return screen;
        }
        return nullptr;
    }

    // sendEvent delivers the key synchronously, so anything the key opens, saves or changes has
    // already happened when press returns.
    void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &event);
    }
};

TEST_P(TextScreenTest, TheReportIsShownMaximisedReadOnlyInThisWorkstationsFixedPitchFont) {
    // Both terminal parameters are written before the window is shown, because the window reads
    // them when it is built. The expectations below then show 10 as the editor font size and 60 as
    // the print line count.
    ASSERT_TRUE(
        dm().params().WriteTerminalParam("Printer", QStringLiteral("Ekran Çıktı Font Büyüklüğü"), "10"));
    ASSERT_TRUE(
        dm().params().WriteTerminalParam("Printer", QStringLiteral("Windows Çıktısında Satır Sayısı"), "60"));
    const TextReportOutput output = salesReport();
    TFCikti* screen = show(output);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), "SATIS.LST");
    EXPECT_TRUE(screen->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_TRUE(screen->editor()->isReadOnly());
    EXPECT_TRUE(QFontInfo(screen->editor()->font()).fixedPitch());
    EXPECT_EQ(screen->editor()->font().pointSize(), 10);
    EXPECT_EQ(screen->printLines()->value(), 60);
    // The print font size is not written here, so 9 is the value the window falls back to when
    // that setting is absent.
    EXPECT_EQ(screen->printFontSize()->value(), 9);
    // The editor holds the report lines joined by single newlines, with no trailing line end.
    EXPECT_EQ(screen->editor()->toPlainText(), output.lines.join(u'\n'));
    EXPECT_TRUE(screen->editor()->toPlainText().contains(QStringLiteral("Yüz Bakımı (Öğrenci)")));
    // The window is resized to a fixed size so the screenshot does not depend on how large the
    // offscreen screen is.
    screen->resize(1100, 700);
    QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
    EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/TFCikti_grouped_report.png"));
}

TEST_P(TextScreenTest, TheFunctionKeysWorkWithoutAltAndTheToolBarCountsTheLines) {
    TFCikti* screen = show(salesReport());
    ASSERT_TRUE(screen);
    // With Alt held, F6 must do nothing, so no message is recorded.
    press(screen->editor(), Qt::Key_F6, Qt::AltModifier);
    EXPECT_TRUE(messages().shown().isEmpty());
    press(screen->editor(), Qt::Key_F6);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info),
              QStringList{"Filitreleme Ekranindayken Cikti Turu Olarak Excel Seciniz"});
    messages().clear();

    // A double click on the tool bar reports the line count and rounds lines/53 for the page
    // estimate; for example 30 lines give qRound(0.566) = 1 and 80 lines give qRound(1.509) = 2.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(screen->toolBar(), &click);
    const int lines = int(screen->lines().size());
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info),
              QStringList{QStringLiteral("Satir Sayisi:%1  Yaklaşık Sayfa Sayısı:%2")
                              .arg(lines)
                              .arg(qRound(lines / 53.0))});

    // The QPointer turns null when the window is deleted, which lets the test tell whether F9
    // closed it.
    const QPointer<TFCikti> alive(screen);
    press(screen->editor(), Qt::Key_F9, Qt::AltModifier);
    // Any work that Alt+F9 posted is run here, so the window being still visible afterwards proves
    // it was ignored.
    QApplication::processEvents();
    EXPECT_TRUE(alive && screen->isVisible());
    press(screen->editor(), Qt::Key_F9);
    // The pending deleteLater deletions are run explicitly, so the pointer is null only if plain
    // F9 scheduled the window's deletion.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

TEST_P(TextScreenTest, F1SavesTheTextInTheTextFolderAfterTheQuestion) {
    const TextReportOutput output = salesReport();
    TFCikti* screen = show(output);
    ASSERT_TRUE(screen);
    const QString folder = dm().folder().subFolder("Text");
    // Queues an answer to the file dialog that checks it starts in the workstation's Text folder
    // and then accepts the given name; canonical paths are compared so a trailing separator does
    // not matter.
    const auto answerWith = [&](const QString& name) {
        whenModalAppears(*screen, [name, folder](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            EXPECT_EQ(files.directory().canonicalPath(), QDir(folder).canonicalPath());
            files.selectFile(name);
            static_cast<QDialog&>(files).accept();
        });
    };
    answerWith(QStringLiteral("vazgecilen"));
    // The save question is answered No first, so the chosen name must not produce a file.
    messages().answerConfirm(ConfirmResult::No);
    press(screen->editor(), Qt::Key_F1);
    EXPECT_FALSE(QFile::exists(folder + "vazgecilen.Txt"));

    answerWith(QStringLiteral("aralik"));
    messages().answerConfirm(ConfirmResult::Yes);
    press(screen->editor(), Qt::Key_F1);
    // The folder and the name are joined without a separator, and the screen adds the ".Txt"
    // extension to the chosen name.
    const QString saved = folder + "aralik.Txt";
    // Both questions are listed because the message log was not cleared between the two rounds.
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList({folder + "vazgecilen.Txt Kaydedilsin mi ?", saved + " Kaydedilsin mi ?"}));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved file is UTF-8 and ends with one newline after the last line, unlike the editor
    // text.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), output.lines.join(u'\n') + u'\n');
}

TEST_P(TextScreenTest, F2KeepsTheChosenFontForThisWorkstationF3OpensATextAndF8TheSettings) {
    TFCikti* screen = show(salesReport());
    ASSERT_TRUE(screen);
    whenModalAppears(*screen, [](QDialog& dialog) {
        auto& fonts = dynamic_cast<QFontDialog&>(dialog);
        fonts.setCurrentFont(QFont(QStringLiteral("DejaVu Sans Mono"), 12));
        static_cast<QDialog&>(fonts).accept();
    });
    press(screen->editor(), Qt::Key_F2);
    EXPECT_EQ(screen->editor()->font().pointSize(), 12);
    // The parameter cache is cleared so the reads below come from storage, which proves F2 stored
    // the font for this workstation rather than only applying it.
    ClearParamCache();
    EXPECT_EQ(dm().params().ReadTerminalParam("Printer", QStringLiteral("Ekran Çıktı Font Adı"), {}),
              "DejaVu Sans Mono");
    EXPECT_EQ(dm().params().ReadTerminalParam("Printer", QStringLiteral("Ekran Çıktı Font Büyüklüğü"), {}),
              "12");

    const QString path = dm().folder().subFolder("Text") + "eski.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is written with CRLF endings; the expectations below show that F3 strips the
    // carriage returns from both the line list and the editor text.
    file.write(QStringLiteral("Önceki rapor\r\nİkinci satır\r\n").toUtf8());
    file.close();
    whenModalAppears(*screen, [path](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectFile(path);
        static_cast<QDialog&>(files).accept();
    });
    press(screen->editor(), Qt::Key_F3);
    EXPECT_EQ(screen->lines(), QStringList({QStringLiteral("Önceki rapor"), QStringLiteral("İkinci satır")}));
    EXPECT_EQ(screen->editor()->toPlainText(), QStringLiteral("Önceki rapor\nİkinci satır"));

    QString shown;
    // The settings dialog is only identified by its title and then rejected, so nothing in it is
    // changed.
    whenModalAppears(*screen, [&shown](QDialog& dialog) {
        shown = dialog.windowTitle();
        dialog.reject();
    });
    press(screen->editor(), Qt::Key_F8);
    EXPECT_EQ(shown, "Ekran ve Yazici Ayarlari");
}

TEST_P(TextScreenTest, F5PrintsTheTextRawOnThePrinterChosenOnThePrinterScreen) {
    PrivateCupsServer server;
    QString why;
    // A private print server is started for this test. Without it the test is skipped, except
    // under CI, where its absence fails the test.
    if (!server.start("MIRAVA_RAW", &why)) {
        if (qEnvironmentVariableIsSet("CI"))
            GTEST_FAIL() << "a print server is required under CI: " << why.toStdString();
        GTEST_SKIP() << why.toStdString();
    }
    // The previous CUPS_SERVER value is kept so the scope guard can put it back, or unset the
    // variable if it was empty before.
    const QByteArray previousServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", server.address().toUtf8());
    GuiTextOutputWindows windows(dm());
    // The local windows object is made current for the print path; the guard clears it again on
    // every exit, including early returns from a failed ASSERT.
    TextOutputWindows::setCurrent(&windows);
    const auto restore = qScopeGuard([&] {
        TextOutputWindows::setCurrent(nullptr);
        if (previousServer.isEmpty())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", previousServer);
    });
    TFCikti* screen = show(salesReport());
    ASSERT_TRUE(screen);
    QString asked;
    // The printer selection dialog is accepted as it opens, so the printer it preselects is used.
    whenModalAppears(*screen, [&asked](QDialog& dialog) {
        asked = dialog.windowTitle();
        dialog.accept();
    });
    press(screen->editor(), Qt::Key_F5);
    EXPECT_EQ(asked, QStringLiteral("Yazici Seçimi"));
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).isEmpty())
        << messages().texts(ScriptedMessageService::Error).join(u'\n').toStdString();
    // The raw print job is first written to this spool file in the Temp folder, and the server
    // must receive exactly its bytes.
    QFile spooled(dm().folder().subFolder("Temp") + "Dokum0.Txt");
    ASSERT_TRUE(spooled.open(QIODevice::ReadOnly));
    const QByteArray bytes = spooled.readAll();
    // "Aromaterapi Masaj" is pure ASCII, so this match does not depend on how the spool file
    // encodes the ı that follows it.
    EXPECT_TRUE(bytes.contains("Aromaterapi Masaj")) << bytes.toStdString();
    EXPECT_EQ(server.waitForOutput(bytes.size()), bytes) << server.log().toStdString();
}

TEST_P(TextScreenTest, F7OpensAnEmptyMailAndTheButtonMailsTheText) {
    TextReportOutput output;
    // The lines contain &, %, + and =, which must survive URL encoding of the mail body.
    output.lines =
        QStringList{QStringLiteral("Şule & Çağrı: %100 + 5"), QStringLiteral("İkinci satır = son")};
    TFCikti* screen = show(output);
    ASSERT_TRUE(screen);
    // DesktopUrls records the mailto URLs the screen opens, so no mail program is started.
    DesktopUrls mail(QStringLiteral("mailto"));
    press(screen->editor(), Qt::Key_F7);
    ASSERT_EQ(mail.urls.size(), 1);
    // F7 opens an empty mail; only the tool-bar action fills in the body and the subject.
    EXPECT_EQ(mail.urls[0].toString(), "mailto:");
    screen->findChild<QAction*>(QStringLiteral("F7 EMail..."))->trigger();
    ASSERT_EQ(mail.urls.size(), 2);
    const QUrlQuery query(mail.urls[1]);
    // The body carries the lines joined with CRLF, and the subject is the name the output was
    // shown under.
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), output.lines.join(QStringLiteral("\r\n")));
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "SATIS.LST");
}

TEST_P(TextScreenTest, TheFindBarFindsTheNextPlaceGoingRoundTheEnd) {
    TFCikti* screen = show(salesReport());
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->findBar()->isVisibleTo(screen));
    screen->findBar()->open();
    EXPECT_TRUE(screen->findBar()->isVisibleTo(screen));
    // A lowercase search term that matches "Masajı" shows that the search ignores case.
    screen->findBar()->field()->setText(QStringLiteral("masajı"));
    ASSERT_TRUE(screen->findBar()->findNext());
    EXPECT_EQ(screen->editor()->textCursor().selectedText(), QStringLiteral("Masajı"));
    const int first = screen->editor()->textCursor().position();
    // Two more finds reach the second and third "Masajı", and a fourth find wraps round the end
    // back to the first match.
    ASSERT_TRUE(screen->findBar()->findNext());
    ASSERT_TRUE(screen->findBar()->findNext());
    EXPECT_GT(screen->editor()->textCursor().position(), first);
    ASSERT_TRUE(screen->findBar()->findNext());
    EXPECT_EQ(screen->editor()->textCursor().position(), first);
    screen->findBar()->field()->setText(QStringLiteral("Pilates"));
    // A term that occurs nowhere makes findNext return false.
    EXPECT_FALSE(screen->findBar()->findNext());
}

TEST_P(TextScreenTest, F4PrintsOnThePrinterOfThePrintDialogAfterOfferingLandscapeForAWideReport) {
    TextReportOutput output;
    // The 110-character middle line is what makes the screen offer landscape printing; the
    // question starts with that width.
    output.lines =
        QStringList{QStringLiteral("GENİŞ RAPOR"), QString(110, u'x'), QStringLiteral("son satır")};
    TFCikti* screen = show(output);
    ASSERT_TRUE(screen);
    QTemporaryDir dir;
    const QString path = dir.filePath("genis.pdf");
    // The print dialog's printer is switched to PDF output in portrait, so the confirmation
    // answered Yes below is what can turn the page to landscape.
    whenModalAppears(*screen, [path](QDialog& dialog) {
        QPrinter* printer = dynamic_cast<QPrintDialog&>(dialog).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        printer->setPageOrientation(QPageLayout::Portrait);
        dialog.done(QDialog::Accepted);
    });
    messages().answerConfirm(ConfirmResult::Yes);
    press(screen->editor(), Qt::Key_F4);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList{"110 : " + QStringLiteral("Rapor genişliği çok fazla, yatay baskı yapılsın mı ?")});
    // The PDF text must contain both the first and the last line, so the wide line did not cut the
    // print short.
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("GENİŞ RAPOR"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("son satır"))) << text.toStdString();
}

TEST_P(TextScreenTest, PrintingOnAWindowsPrinterUsesTheBoxOrTheEditorItself) {
    TFCikti* screen = show(salesReport());
    ASSERT_TRUE(screen);
    QTemporaryDir dir;
    // Prints through printOn into a high-resolution PDF in the temporary folder and returns the
    // file's path.
    const auto printTo = [&](const QString& name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        screen->printOn(printer);
        return dir.filePath(name);
    };
    // Twelve lines per page spread the sales report over at least three pages, and the second page
    // must repeat the column titles and show its page number.
    screen->printLines()->setValue(12);
    const QString paged = printTo("sayfali.pdf");
    EXPECT_GE(PdfPageCount(paged), 3);
    const QString second = PdfText(paged, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("GRUP")) && second.contains(QStringLiteral("HİZMET")))
        << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Sayfa : 2"))) << second.toStdString();
    // The second page as paper shows it: the titles again, the table, and the page number at its foot.
    QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
    // pdftoppm renders page 2 alone at 70 dpi as a PNG for the screenshot folder, and the test
    // requires it to exit with 0.
    EXPECT_EQ(
        QProcess::execute("pdftoppm", {"-r", "70", "-png", "-f", "2", "-l", "2", "-singlefile", paged,
                                       QString(MIRAVA_SCREENSHOT_DIR) + "/TFCikti_windows_print_page2"}),
        0);

    // With this terminal parameter set to 1, printOn prints the editor's own text: the rows still
    // appear, but the "Sayfa :" page footer of the paged print does not.
    ASSERT_TRUE(
        dm().params().WriteTerminalParam("Printer", QStringLiteral("Rich Editten Direk Yazdır"), "1"));
    const QString direct = printTo("ekrandan.pdf");
    const QString text = PdfText(direct);
    EXPECT_TRUE(text.contains(QStringLiteral("Aromaterapi Masajı"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Sayfa :"))) << text.toStdString();
}

// Instantiates every test of the fixture once for each database engine.
MIRAVA_ON_BOTH_ENGINES(TextScreenTest);

} // namespace
