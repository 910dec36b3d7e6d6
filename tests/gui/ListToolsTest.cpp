/*
 * Tests the list tools of a screen's list grid against a real database, run once per engine. The
 * fixture creates table UYE with three rows and a CHECK that rejects SOYADI 'HATA', sets the user
 * to ALI, registers a member-list screen with a two-field card, and hooks FileOpener so opened
 * files are recorded instead of launched. Each test opens the screen through ScreenOpener, pumps
 * events so any saved layout is applied, then drives pasting from the clipboard, saved column
 * layouts, copying, printing or exports. Questions and prompts are answered by the scripted
 * message service in the order the answers were queued.
 */
#include "screens/ListTools.h"

#include "data/TDDSetModel.h"
#include "datamodule/PasswordPrompt.h"
#include "foundation/FileOpener.h"
#include "foundation/MiravaError.h"
#include "screens/FieldBinder.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"
#include "screens/TFStdDev.h"
#include "support/DbTest.h"
#include "support/XlsxReader.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>

using namespace mirava;
using namespace mirava::test;

namespace {

// A member list with a card: the list tools act on its list grid.
class TFListUye : public TFStdDev {
public:
    // The list grid reads table UYE ordered by UYEID; the two bound card fields let pasted columns
    // reach ADI and SOYADI.
    explicit TFListUye(TFSDM& dm) : TFStdDev(dm, "FListUye", "Test Listesi") {
        tDBG().eTableName = "UYE";
        tDBG().eOrder = "UYEID";
        auto* form = new QFormLayout(cardArea());
        for (const auto& [field, label] : {std::pair{"ADI", "Adı"}, {"SOYADI", "Soyadı"}}) {
            auto* edit = new QLineEdit(cardArea());
            form->addRow(label, edit);
            binder().bind(edit, field, label);
        }
        // Only UYEID and TUTAR get grid captions; ADI and SOYADI show their field names, as the
        // clipboard expectation shows.
        DBG()->setCaption("UYEID", "Üye No");
        DBG()->setCaption("TUTAR", "Tutar");
        resize(900, 600);
    }
};

class ListToolsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // When the base setup skipped the test or failed fatally, nothing else is prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"FORMLAR", "FORMDETAY", "SAYACLAR", "USERD"}));
        // The CHECK lets a paste test make one row fail to save by giving it the surname 'HATA'.
        ASSERT_TRUE(dm().DB().run("CREATE TABLE UYE (UYEID INTEGER PRIMARY KEY, ADI VARCHAR(30), SOYADI "
                                  "VARCHAR(30) CHECK (SOYADI <> 'HATA'), TUTAR DOUBLE PRECISION)"));
        // The three rows include a NULL amount and a doubled quote that stores O'NEIL.
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYE VALUES (1, 'AHMET', 'YILMAZ', 10.5), (2, 'ŞULE', 'KAYA', NULL), "
                          "(3, 'O''NEIL', 'SMITH', 1234.5)"));
        dm().ctx().User = "ALI";
        dm().ctx().UserG = "YONETIM";
        dm().ctx().authorityLevel = 7;
        ScreenOpener::registerScreen("TFListUye", [](TFSDM& d) { return new TFListUye(d); });
        opened.clear();
        // Records each file and pause instead of opening it; the export test compares this list.
        FileOpener::setHook([this](const QString& file, int pauseMs) { opened.append({file, pauseMs}); });
    }
    void TearDown() override {
        // The screen is deleted before the hook is removed and the database is torn down.
        close();
        FileOpener::setHook({});
        DbTest::TearDown();
    }
    TFStdDev* open() {
        // The cast gives null when the opened form is not a TFStdDev, which every test asserts
        // against.
        auto* screen = qobject_cast<TFStdDev*>(ScreenOpener::ShowForm(dm(), "TFListUye", 0, 0, false, {}));
        // The saved layout is put on once the screen has shown its list.
        QApplication::processEvents();
        return screen;
    }
    void close() { delete ScreenOpener::instance("TFListUye"); }
    static QHeaderView* header(TFStdDev* screen) { return screen->DBG()->view()->horizontalHeader(); }
    // The field's column in the dataset; header calls below use it as the logical section index.
    static int column(TFStdDev* screen, const char* field) { return screen->tDBG().fieldIndex(field); }
    QString read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromUtf8(file.readAll());
    }

    QList<QPair<QString, int>> opened;
};

TEST_P(ListToolsTest, PastedLinesWithHeadersBecomeSavedRows) {
    TFStdDev* screen = open();
    ASSERT_TRUE(screen);
    QStringList progress;
    // Collects the progress texts shown while pasting.
    dm().onStatusText = [&progress](const QString& text, int) { progress.append(text); };
    // The headers mix a card label (Adı), a field name (SOYADI) and a grid caption (Tutar); "1,5"
    // must be stored as 1.5 and the last amount is empty.
    QApplication::clipboard()->setText(
        "Adı\tSOYADI\tTutar\r\nCan\tDemir\t1,5\r\nEce\tAk\t2\r\nNaz\tEr\t\r\n");
    // Two confirmations are queued and used in order by the paste.
    messages().answerConfirm(ConfirmResult::Yes);
    messages().answerConfirm(ConfirmResult::Yes);
    // Returns the number of saved rows: 3 added to the 3 existing, giving 6.
    EXPECT_EQ(screen->listTools().pasteFromSpreadsheet(), 3);
    dm().onStatusText = nullptr;
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 6);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM UYE WHERE UYEID > 3 AND ((ADI = 'Can' AND SOYADI = 'Demir' AND TUTAR = "
              "1.5) OR (ADI = 'Ece' AND SOYADI = 'Ak' AND TUTAR = 2) OR (ADI = 'Naz' AND SOYADI = 'Er'))"),
        3);
    EXPECT_TRUE(progress.contains("Excelden Satırlar Alınıyor 3/3")) << progress.join('|').toStdString();
    // After pasting, the screen is back on its list page and the dataset is browsing.
    EXPECT_EQ(screen->currentPage(), TFStdDev::TSG);
    EXPECT_EQ(screen->tDBG().state(), TDDSet::State::Browse);
}

TEST_P(ListToolsTest, PasteRefusalsCreateNothingAndAFailingLineKeepsTheLinesBefore) {
    TFStdDev* screen = open();
    ASSERT_TRUE(screen);
    QAction* paste = screen->listTools().menu()->findChild<QAction*>("APaste");
    ASSERT_TRUE(paste);

    // YAŞ matches no field; the third queued answer, No, declines to continue without it, which
    // yields the cancellation error.
    QApplication::clipboard()->setText("ADI\tYAŞ\nCan\t30\n");
    for (ConfirmResult answer : {ConfirmResult::Yes, ConfirmResult::Yes, ConfirmResult::No})
        messages().answerConfirm(answer);
    paste->trigger();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question).constLast(),
              "Aşağıdaki alanlar bulunamadı. Bu alanlar aktarılmadan devam edilsin mi ?\nYAŞ");
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
              QStringList{"Kullanıcı İsteği İle İptal Edildi."});

    // A blank clipboard must throw MiravaError; the catch checks its text and rethrows so
    // EXPECT_THROW still sees it.
    QApplication::clipboard()->setText("  \n");
    messages().answerConfirm(ConfirmResult::Yes);
    EXPECT_THROW(
        {
            try {
                screen->listTools().pasteFromSpreadsheet();
            } catch (const MiravaError& e) {
                EXPECT_EQ(e.text(),
                          "Önce aktarmak istediğiniz satırları excelden kolon başlıkları ile birlikte "
                          "hafızaya kopyalayınız!");
                throw;
            }
        },
        MiravaError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 3);

    messages().clear();
    // The second of three lines breaks the CHECK: only Bir is saved (3 becomes 4), so the lines
    // after the failing one are not saved either.
    QApplication::clipboard()->setText("ADI\tSOYADI\nBir\tA\nİki\tHATA\nÜç\tB\n");
    messages().answerConfirm(ConfirmResult::Yes);
    messages().answerConfirm(ConfirmResult::Yes);
    EXPECT_EQ(screen->listTools().pasteFromSpreadsheet(), 1);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error).size(), 1)
        << "the failed save shows its message";
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE ADI = 'Bir'"), 1);
    EXPECT_EQ(screen->tDBG().state(), TDDSet::State::Browse);
    EXPECT_EQ(screen->currentPage(), TFStdDev::TSG);
}

TEST_P(ListToolsTest, ASavedColumnLayoutComesBackForItsUserOnlyUntilDeleted) {
    TFStdDev* screen = open();
    ASSERT_TRUE(screen);
    header(screen)->moveSection(header(screen)->visualIndex(column(screen, "SOYADI")), 0);
    header(screen)->resizeSection(column(screen, "ADI"), 177);
    header(screen)->setSectionHidden(column(screen, "TUTAR"), true);
    screen->DBG()->setSorting({{"ADI", true}});
    screen->DBG()->setGroupedFields({"SOYADI"});

    // Makes layout saving ask for the system password; a wrong answer refuses without writing the
    // file.
    ASSERT_TRUE(dm().params().WriteParam("Genel", "Form Tasarımını Kaydet Şifreli", "1"));
    ASSERT_TRUE(PasswordPrompt(dm()).StorePassword("Sistem Şifresi", "gizli"));
    messages().answerPrompt("yanlış");
    EXPECT_FALSE(screen->listTools().saveLayout());
    // The layout file sits in a folder named after the current user.
    EXPECT_FALSE(QFile::exists(home() + "/Tnm/ALI/FListUye2.tnm"));
    messages().answerPrompt("gizli");
    EXPECT_TRUE(screen->listTools().saveLayout());
    EXPECT_TRUE(QFile::exists(home() + "/Tnm/ALI/FListUye2.tnm"));

    const auto expectSaved = [this](TFStdDev* s) {
        EXPECT_EQ(header(s)->visualIndex(column(s, "SOYADI")), 0);
        EXPECT_EQ(header(s)->sectionSize(column(s, "ADI")), 177);
        EXPECT_TRUE(header(s)->isSectionHidden(column(s, "TUTAR")));
        EXPECT_EQ(s->DBG()->sorting(), (QVector<QPair<QString, bool>>{{"ADI", true}}));
        // A sort on ADI flagged true becomes "ADI DESC" in the dataset order, so ŞULE comes first
        // from the SQL.
        EXPECT_EQ(s->tDBG().eOrder, "ADI DESC");
        EXPECT_EQ(s->DBG()->groupedFields(), QStringList{"SOYADI"});
        EXPECT_EQ(s->tDBG().value(0, column(s, "ADI")).toString(), "ŞULE") << "the order reached the SQL";
    };
    const auto expectDefault = [this](TFStdDev* s) {
        EXPECT_EQ(header(s)->visualIndex(column(s, "SOYADI")), column(s, "SOYADI"));
        EXPECT_EQ(header(s)->sectionSize(column(s, "ADI")), header(s)->defaultSectionSize());
        EXPECT_FALSE(header(s)->isSectionHidden(column(s, "TUTAR")));
        EXPECT_TRUE(s->DBG()->sorting().isEmpty());
        EXPECT_TRUE(s->DBG()->groupedFields().isEmpty());
        EXPECT_EQ(s->tDBG().eOrder, "UYEID");
        EXPECT_EQ(s->tDBG().value(0, column(s, "ADI")).toString(), "AHMET");
    };
    close();
    expectSaved(open());

    close();
    // Another user has no saved file and gets the default layout.
    dm().ctx().User = "VELI";
    expectDefault(open());

    close();
    dm().ctx().User = "ALI";
    screen = open();
    expectSaved(screen);
    // Deleting restores the default layout on the open screen at once and removes the file.
    screen->listTools().deleteLayout();
    expectDefault(screen);
    EXPECT_FALSE(QFile::exists(home() + "/Tnm/ALI/FListUye2.tnm"));
    close();
    expectDefault(open());
}

TEST_P(ListToolsTest, TheClipboardGetsTheSelectedRowsAsShownUnderTheCaptions) {
    TFStdDev* screen = open();
    ASSERT_TRUE(screen);
    // Rows 0 and 2 are selected; row 1 is not.
    screen->DBG()->selectRow(0);
    screen->DBG()->view()->selectionModel()->select(screen->DBG()->model()->index(2, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    screen->listTools().copySelection();
    // Captions head the columns; lines end in CRLF and amounts use the shown format, e.g. 1234.5
    // as 1.234,50.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "Üye No\tADI\tSOYADI\tTutar\r\n1\tAHMET\tYILMAZ\t10,50\r\n3\tO'NEIL\tSMITH\t1.234,50\r\n");

    screen->listTools().selectAll();
    EXPECT_EQ(screen->DBG()->selectedRows(), (QList<int>{0, 1, 2}));
    screen->listTools().clearSelection();
    EXPECT_TRUE(screen->DBG()->selectedRows().isEmpty());
    EXPECT_TRUE(screen->listTools().selectionText().isEmpty());
}

TEST_P(ListToolsTest, TheGridPrintoutCarriesTheCaptionDateAndPageNumbers) {
    QStringList values;
    // Rows 4 to 150 make the printout span several pages.
    for (int id = 4; id <= 150; ++id)
        values.append(QStringLiteral("(%1, 'ÜYE %1', 'SOYAD', %1)").arg(id));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYE VALUES " + values.join(',')));
    TFStdDev* screen = open();
    ASSERT_TRUE(screen);
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    ASSERT_FALSE(pdftotext.isEmpty()) << "poppler-utils is part of the tool set";
    for (const auto& [language, dateWord] : {std::pair{"tr", "Tarih :"}, {"en", "Date :"}}) {
        dm().ctx().language = language;
        const QString pdf = home() + "/liste_" + language + ".pdf";
        int pages = 0;
        {
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(QPageSize::A4));
            pages = screen->listTools().printer().print(writer);
        }
        ASSERT_GE(pages, 2);
        QProcess run;
        run.start(pdftotext, {"-layout", pdf, "-"});
        ASSERT_TRUE(run.waitForFinished(30000));
        const QString text = QString::fromUtf8(run.readAllStandardOutput());
        // pdftotext ends each page with a form feed, so the count equals the printed pages; the
        // caption appears once per page.
        EXPECT_EQ(text.count('\f'), pages);
        EXPECT_EQ(text.count("Test Listesi"), pages);
        EXPECT_TRUE(text.contains(dateWord)) << language;
        // The text extractor drops the blanks around a short "/".
        const QString packed = QString(text).remove(' ');
        // Footers read like "1/N" and "N/N" once spaces are removed.
        EXPECT_TRUE(packed.contains(QStringLiteral("\n1/%1\n").arg(pages)));
        EXPECT_TRUE(packed.contains(QStringLiteral("\n%1/%1\n").arg(pages)));
        EXPECT_TRUE(text.contains("ÜYE 150") && text.contains("1.234,50"));
    }
    dm().ctx().language = "tr";
    const GridPrinter printer = screen->listTools().printer();
    // Renders the first page into an A4-sized image with a 38-pixel margin and saves it as a
    // screenshot.
    QImage page(794, 1123, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    const QRect area = page.rect().adjusted(38, 38, -38, -38);
    printer.paintPage(painter, area, 0, printer.pageCount(painter, area));
    painter.end();
    QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
    EXPECT_TRUE(page.save(QString(MIRAVA_SCREENSHOT_DIR) + "/ListTools_print_preview.png"));
}

TEST_P(ListToolsTest, ListExportsWriteWhatTheGridShowsAndOpenTheFileAfterAPause) {
    TFStdDev* screen = open();
    ASSERT_TRUE(screen);
    // Hiding SOYADI and moving TUTAR first lets each export show that it follows the grid's
    // columns and order.
    header(screen)->setSectionHidden(column(screen, "SOYADI"), true);
    header(screen)->moveSection(header(screen)->visualIndex(column(screen, "TUTAR")), 0);
    const QString html = screen->listTools().exportList(ListExport::Kind::Html);
    const QString text = screen->listTools().exportList(ListExport::Kind::Text);
    for (const QString& file : {html, text}) {
        // Exports are written under Users/ALI in the test home.
        EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(home()).filePath("Users/ALI"));
        const QString content = read(file);
        EXPECT_TRUE(content.contains("1.234,50") && content.contains("ŞULE")) << content.toStdString();
        EXPECT_FALSE(content.contains("YILMAZ")) << "a hidden column stays out";
        EXPECT_LT(content.indexOf("Tutar"), content.indexOf("Üye No"));
    }
    const QString xlsx = screen->listTools().exportList(ListExport::Kind::Spreadsheet);
    // Each export opens its file once, with a 1000 ms pause.
    EXPECT_EQ(opened, (QList<QPair<QString, int>>{{html, 1000}, {text, 1000}, {xlsx, 1000}}));
    const XlsxReader sheet(xlsx);
    ASSERT_TRUE(sheet.ok()) << sheet.error().toStdString();
    EXPECT_EQ(sheet.value("A1"), "Tutar");
    EXPECT_EQ(sheet.value("B1"), "Üye No");
    EXPECT_EQ(sheet.value("C1"), "ADI");
    EXPECT_FALSE(sheet.hasValue("D1")) << "a hidden column stays out";
    // The spreadsheet stores the raw number 1234.5, not the formatted text.
    EXPECT_EQ(sheet.value("A4"), "1234.5");
    EXPECT_EQ(sheet.value("C3"), "ŞULE");

    // This terminal parameter makes the spreadsheet export write CSV instead.
    ASSERT_TRUE(dm().params().WriteTerminalParam("Excel", "CSV formatinda kaydet", "1"));
    const QString csv = screen->listTools().exportToSpreadsheet();
    const QString content = read(csv);
    EXPECT_TRUE(content.contains("AHMET")) << content.toStdString();
    EXPECT_FALSE(content.contains("YILMAZ"));
    // After the CSV export, the dataset reports every field as visible.
    for (int c = 0; c < screen->tDBG().fieldCount(); ++c)
        EXPECT_TRUE(screen->tDBG().isFieldVisible(c)) << "every column is visible again after the export";
}

// Instantiates the parameterized suite once for each database engine.
MIRAVA_ON_BOTH_ENGINES(ListToolsTest);

} // namespace
