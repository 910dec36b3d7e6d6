/*
 * Tests the report preview window, PDF export, page printing and the template designer, using a
 * member list template built in code and a MemberRows dataset. prepared() lays the template out
 * over 40 rows into a two-page PreparedReport, which the preview and print tests share. The
 * ReportDesignerTest fixture saves the template to a temporary .fr3 file and opens a
 * ReportDesigner on it. Every designer edit then goes through ReportDesignDocument and its undo
 * stack, which the tests inspect step by step. Helpers send synthetic mouse, key and drop events
 * straight to the widget under test.
 */
#include "reports/PreparedReportPrinter.h"
#include "reports/ReportDataTree.h"
#include "reports/ReportDesignCanvas.h"
#include "reports/ReportDesignDocument.h"
#include "reports/ReportDesigner.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPageView.h"
#include "reports/ReportPreview.h"
#include "reports/ReportTemplateFile.h"
#include "reports/ReportThumbnailModel.h"
#include "support/ModalAnswer.h"
#include "support/PdfText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace mirava {
namespace {

// A dataset of fixed rows, as a caller's query would hand over.
class MemberRows : public ReportDataset {
public:
    // Row i holds id i + 1, a name and a city cycled by i, and the surname "Üye i + 1". Row 2 gets
    // Şükrü, and row 39 the surname "Üye 40".
    explicit MemberRows(int count) {
        const QStringList names{"Ayşe", "Çağrı", "Şükrü", "İpek", "Ömer", "Ülkü", "Gökçe", "Ilgın"};
        const QStringList cities{"İstanbul", "İzmir", "Muğla", "Çanakkale"};
        for (int i = 0; i < count; ++i)
            m_rows.append({i + 1, names[i % names.size()], QStringLiteral("Üye %1").arg(i + 1),
                           cities[i % cities.size()]});
    }
    // Field order matches the column order of each row built above.
    QStringList fieldNames() const override { return {"UYEID", "ADI", "SOYADI", "SEHIR"}; }
    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    QVariant value(int row, int column) const override { return m_rows[row][column]; }

private:
    QVector<QVector<QVariant>> m_rows;
};

// Geometry is in millimetres, as the designer tests' conversions through dotsPerMm show.
ReportObject text(const QString& name, const QString& content, QRectF geometry) {
    ReportObject object;
    object.name = name;
    object.text = content;
    object.geometry = geometry;
    return object;
}

ReportBand band(ReportBand::Kind kind, const QString& name, double height, QList<ReportObject> objects) {
    ReportBand b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    b.objects = std::move(objects);
    return b;
}

// A member list: a title, column captions on every page, one row per member and the page number.
ReportTemplate memberList() {
    ReportTemplate report;
    report.fileName = QStringLiteral("UyeListesi.fr3");
    ReportObject title = text("Baslik", "Üye Listesi", QRectF(0, 2, 190, 9));
    title.font.size = 16;
    title.font.bold = true;
    title.hAlign = ReportObject::HAlign::Center;
    QList<ReportObject> captions;
    const std::pair<const char*, double> columns[] = {{"Adı", 0}, {"Soyadı", 60}, {"Şehir", 130}};
    for (const auto& [caption, x] : columns) {
        ReportObject column = text(QStringLiteral("Baslik%1").arg(x), caption, QRectF(x, 1, 60, 6));
        column.font.bold = true;
        column.frame.sides = ReportFrame::Bottom;
        column.fill = QColor(0xe8, 0xee, 0xf4);
        captions.append(column);
    }
    ReportBand rows = band(ReportBand::Kind::MasterData, "MasterData1", 8,
                           {text("Adi", "[frDB.ADI]", QRectF(0, 1, 60, 6)),
                            text("Soyadi", "[frDB.SOYADI]", QRectF(60, 1, 70, 6)),
                            text("Sehir", "[frDB.SEHIR]", QRectF(130, 1, 60, 6))});
    // Binds the rows band to the dataset registered as frDB, so one band is printed per row.
    rows.dataset = "frDB";
    ReportObject page = text("Sayfa", "[Page#] / [TotalPages#]", QRectF(150, 1, 40, 6));
    page.hAlign = ReportObject::HAlign::Right;
    report.bands = {band(ReportBand::Kind::ReportTitle, "ReportTitle1", 14, {title}),
                    band(ReportBand::Kind::ColumnHeader, "ColumnHeader1", 8, captions), rows,
                    band(ReportBand::Kind::PageFooter, "PageFooter1", 8, {page})};
    return report;
}

ReportData memberData(int count = 40) {
    ReportData data;
    data.set("frDB", std::make_shared<MemberRows>(count));
    return data;
}

// The data is built once with 40 rows and reused by every call. The template is laid out afresh
// each time, so a test can change its copy of the result freely.
PreparedReport prepared() {
    static ReportData data = memberData();
    ReportEnvironment environment;
    ReportLayout layout(memberList(), data, environment);
    return layout.prepare();
}

// Removes any older picture first, so a failed save leaves no stale screenshot behind.
void saveScreenshot(QWidget& widget, const QString& name) {
    const QDir folder(QStringLiteral(MIRAVA_SCREENSHOT_DIR));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const QString path = folder.filePath(name);
    QFile::remove(path);
    ASSERT_TRUE(widget.grab().save(path));
}

// Looks the action up by object name; a missing action is reported with its name.
QAction* actionOf(QWidget& window, const char* name) {
    auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
}

// Index of the first item whose text equals content, or -1 when no item has it.
int itemShowing(const PreparedPage& page, const QString& content) {
    for (int i = 0; i < page.items.size(); ++i)
        if (page.items[i].text == content)
            return i;
    return -1;
}

void doubleClick(QWidget* widget, QPoint at) {
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(at), widget->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &click);
}

void key(QWidget* widget, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, code, modifiers);
    QApplication::sendEvent(widget, &press);
}

// pageBox is 1-based while currentPage is 0-based, so setValue(2) gives page 1. Next on the last
// page and Last both stay on page 1, and First brings back a picture identical to the first grab.
// Zoom in widens the view, zoom out lowers the zoom, and whole page fits the page's height inside
// the scroll area.
TEST(ReportPreviewTest, PagesAreShownOneByOneAndNavigationChangesThePage) {
    ReportPreview preview(prepared(), {});
    preview.show();
    ASSERT_EQ(preview.report().pages.size(), 2);
    auto* pageBox = preview.findChild<QSpinBox*>("pageBox");
    auto* view = preview.findChild<ReportPageView*>();
    ASSERT_TRUE(pageBox && view);
    EXPECT_EQ(pageBox->text(), "1 / 2");
    saveScreenshot(preview, "ReportPreview_page1.png");
    const QImage first = view->grab().toImage();

    actionOf(preview, "nextPage")->trigger();
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(pageBox->text(), "2 / 2");
    EXPECT_NE(view->grab().toImage(), first) << "the second page is drawn";
    actionOf(preview, "nextPage")->trigger();
    EXPECT_EQ(preview.currentPage(), 1) << "there is no page after the last";
    actionOf(preview, "firstPage")->trigger();
    EXPECT_EQ(preview.currentPage(), 0);
    EXPECT_EQ(view->grab().toImage(), first);
    pageBox->setValue(2);
    EXPECT_EQ(preview.currentPage(), 1);
    actionOf(preview, "previousPage")->trigger();
    actionOf(preview, "lastPage")->trigger();
    EXPECT_EQ(preview.currentPage(), 1);

    EXPECT_EQ(actionOf(preview, "nextPage")->shortcut(), QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(actionOf(preview, "previousPage")->shortcut(), QKeySequence(Qt::Key_PageUp));
    EXPECT_EQ(actionOf(preview, "firstPage")->shortcut(), QKeySequence(Qt::Key_Home));
    EXPECT_EQ(actionOf(preview, "lastPage")->shortcut(), QKeySequence(Qt::Key_End));
    EXPECT_EQ(actionOf(preview, "print")->shortcut(), QKeySequence(QKeySequence::Print));

    const int width = view->width();
    actionOf(preview, "zoomIn")->trigger();
    EXPECT_GT(view->width(), width);
    const double zoomed = preview.zoom();
    actionOf(preview, "zoomOut")->trigger();
    EXPECT_LT(preview.zoom(), zoomed);
    actionOf(preview, "wholePage")->trigger();
    const QSize area = preview.findChild<QWidget*>("pageScroll")->size();
    EXPECT_LE(view->height(), area.height()) << "the whole page fits";
}

// Both pages carry their number at the end of their text; the title prints on page 1 only and the
// last member on page 2. Export to a folder that does not exist returns false.
TEST(ReportPreviewTest, PdfExportWritesThePagesWithTheirNumbers) {
    ReportPreview preview(prepared(), {});
    QTemporaryDir folder;
    const QString path = folder.filePath("uyeler.pdf");
    ASSERT_TRUE(preview.exportPdf(path));
    ASSERT_EQ(test::PdfPageCount(path), 2);
    const QString first = test::PdfText(path, 1);
    EXPECT_TRUE(first.contains("Üye Listesi")) << qPrintable(first);
    EXPECT_TRUE(first.contains("Şükrü")) << qPrintable(first);
    EXPECT_TRUE(first.simplified().endsWith("1/2")) << qPrintable(first);
    const QString second = test::PdfText(path, 2);
    EXPECT_TRUE(second.contains("Üye 40")) << qPrintable(second);
    EXPECT_TRUE(second.simplified().endsWith("2/2")) << qPrintable(second);
    EXPECT_FALSE(second.contains("Üye Listesi")) << "the title prints once";

    EXPECT_FALSE(preview.exportPdf(folder.filePath("yok/klasor/uyeler.pdf")));
}

// whenModalAppears answers the edit dialog, replacing the title text. Only the prepared page item
// changes: the template behind it keeps its text, and a later PDF export prints the edited one.
TEST(ReportPreviewTest, AnEditablePreviewChangesTheTextOfThePageItemDoubleClicked) {
    ReportOutput::PreviewOptions options;
    options.editable = true;
    ReportPreview preview(prepared(), options);
    preview.show();
    auto* view = preview.findChild<ReportPageView*>();
    const int title = itemShowing(preview.report().pages[0], "Üye Listesi");
    ASSERT_GE(title, 0);
    QObject owner;
    bool asked = false;
    test::whenModalAppears(owner, [&asked](QDialog& dialog) {
        asked = true;
        auto* editor = dialog.findChild<QPlainTextEdit*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->toPlainText(), "Üye Listesi");
        editor->setPlainText("Aktif Üyeler");
        dialog.accept();
    });
    doubleClick(view, view->itemArea(title).center());
    EXPECT_TRUE(asked);
    EXPECT_EQ(preview.report().pages[0].items[title].text, "Aktif Üyeler");
    EXPECT_EQ(preview.report().source->bands[0].objects[0].text, "Üye Listesi") << "the template stays";
    QTemporaryDir folder;
    ASSERT_TRUE(preview.exportPdf(folder.filePath("duzenli.pdf")));
    EXPECT_TRUE(test::PdfText(folder.filePath("duzenli.pdf"), 1).contains("Aktif Üyeler"));
}

// The hook would record any dialog. processEvents gives a queued dialog the chance to appear
// before asked is checked, and editItem called directly also refuses.
TEST(ReportPreviewTest, APreviewThatIsNotEditableOpensNoEditor) {
    ReportPreview preview(prepared(), {});
    preview.show();
    auto* view = preview.findChild<ReportPageView*>();
    const int title = itemShowing(preview.report().pages[0], "Üye Listesi");
    ASSERT_GE(title, 0);
    QObject owner;
    bool asked = false;
    test::whenModalAppears(owner, [&asked](QDialog& dialog) {
        asked = true;
        dialog.reject();
    });
    doubleClick(view, view->itemArea(title).center());
    EXPECT_FALSE(preview.editItem(title));
    QApplication::processEvents();
    EXPECT_FALSE(asked);
    EXPECT_EQ(preview.report().pages[0].items[title].text, "Üye Listesi");
}

// Appending the two pages 249 times gives exactly 500 pages. Fewer than 20 thumbnails drawn shows
// that only pages in sight are rendered.
TEST(ReportPreviewTest, ALongReportDrawsOnlyThePagesInView) {
    PreparedReport report = prepared();
    const QVector<PreparedPage> two = report.pages;
    while (report.pages.size() < 500)
        report.pages += two;
    ReportPreview preview(std::move(report), {});
    preview.show();
    QApplication::processEvents();
    const auto* thumbnails = preview.findChild<ReportThumbnailModel*>();
    ASSERT_NE(thumbnails, nullptr);
    EXPECT_GT(thumbnails->drawnCount(), 0);
    EXPECT_LT(thumbnails->drawnCount(), 20);
    EXPECT_EQ(preview.findChild<QSpinBox*>("pageBox")->text(), "1 / 500");
}

// Page 2's size is transposed, and the printer ends in landscape, the last printed page's
// orientation. setFromTo(2, 2) prints page 2 alone. A printer name that does not exist and a
// report with no pages both return false.
TEST(ReportPrintingTest, EveryPageIsPrintedOnItsOwnPaper) {
    PreparedReport report = prepared();
    report.pages[1].size = report.pages[1].size.transposed();
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("baski.pdf"));
    ASSERT_TRUE(PreparedReportPrinter::print(report, printer));
    ASSERT_EQ(test::PdfPageCount(folder.filePath("baski.pdf")), 2);
    EXPECT_TRUE(test::PdfText(folder.filePath("baski.pdf"), 1).contains("Üye Listesi"));
    EXPECT_TRUE(test::PdfText(folder.filePath("baski.pdf"), 2).contains("Üye 40"));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape) << "the last page lies across";

    printer.setFromTo(2, 2);
    printer.setOutputFileName(folder.filePath("sayfa2.pdf"));
    ASSERT_TRUE(PreparedReportPrinter::print(report, printer));
    EXPECT_EQ(test::PdfPageCount(folder.filePath("sayfa2.pdf")), 1);
    EXPECT_TRUE(test::PdfText(folder.filePath("sayfa2.pdf")).contains("Üye 40"));

    EXPECT_FALSE(PreparedReportPrinter::print(report, QStringLiteral("Olmayan Yazıcı")));
    EXPECT_FALSE(PreparedReportPrinter::print(PreparedReport{}, printer)) << "nothing to print";
}

// The template goes through a real file, so save and reload in the designer tests read the file
// back from disk.
class ReportDesignerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_path = m_folder.filePath("UyeListesi.fr3");
        ReportTemplateFile::save(memberList(), m_path);
        m_designer = std::make_unique<ReportDesigner>(m_path, memberData());
    }

    ReportDesignDocument& document() { return m_designer->document(); }

    QTemporaryDir m_folder;
    QString m_path;
    std::unique_ptr<ReportDesigner> m_designer;
};

// Selecting band 2 with no objects shows its name. With two objects selected, the text field shows
// the first one's text and the name field is disabled.
TEST_F(ReportDesignerTest, ShowsTheBandsAndTheSelectedBandsProperties) {
    m_designer->show();
    document().select({}, 2);
    EXPECT_EQ(m_designer->findChild<QLineEdit*>("bandName")->text(), "MasterData1");
    EXPECT_TRUE(m_designer->findChild<QLineEdit*>("bandName")->isVisible());
    EXPECT_NE(m_designer->dataTree()->fieldItem("frDB", "ADI"), nullptr);
    saveScreenshot(*m_designer, "ReportDesigner_band.png");

    document().select({{2, 0}, {2, 1}}, 2);
    EXPECT_EQ(m_designer->findChild<QLineEdit*>("objectText")->text(), "[frDB.ADI]");
    EXPECT_FALSE(m_designer->findChild<QLineEdit*>("objectName")->isEnabled())
        << "two objects have no one name";
    saveScreenshot(*m_designer, "ReportDesigner_objects.png");
}

// Both selected objects turn bold and the one between them does not. Two edits make two undo
// steps, and two undos restore both.
TEST_F(ReportDesignerTest, APropertyChangesEverySelectedObjectInOneStep) {
    m_designer->show();
    document().select({{2, 0}, {2, 2}}, 2);
    auto* bold = m_designer->findChild<QCheckBox*>("fontBold");
    ASSERT_NE(bold, nullptr);
    bold->click();
    const QList<ReportObject>& row = document().report().bands[2].objects;
    EXPECT_TRUE(row[0].font.bold && row[2].font.bold);
    EXPECT_FALSE(row[1].font.bold);
    auto* content = m_designer->findChild<QLineEdit*>("objectText");
    content->setText("[frDB.UYEID]");
    // QLineEdit::setText clears the modified flag, so it is set by hand before editingFinished is
    // sent.
    content->setModified(true);
    Q_EMIT content->editingFinished();
    EXPECT_EQ(document().report().bands[2].objects[2].text, "[frDB.UYEID]");
    EXPECT_EQ(document().undoStack().count(), 2);
    document().undoStack().undo();
    document().undoStack().undo();
    EXPECT_FALSE(document().report().bands[2].objects[0].font.bold);
    EXPECT_EQ(document().report().bands[2].objects[2].text, "[frDB.SEHIR]");

    document().select({}, 3);
    auto* height = m_designer->findChild<QDoubleSpinBox*>("bandHeight");
    ASSERT_NE(height, nullptr);
    height->setValue(15);
    EXPECT_EQ(document().report().bands[3].height, 15);
}

// The new object starts at (0, 0, 30, 5). Right twice gives x 2, Down gives y 1, and Shift+Right
// widens it to 31, each key being one undo step. Two undos give (2, 0, 30, 5) and one redo gives
// (2, 1, 30, 5). The undo history survives the save, so four undos return to the single title
// object.
TEST_F(ReportDesignerTest, AddingMovingUndoRedoAndSavingGiveTheTemplateFile) {
    document().select({}, 0);
    m_designer->addObject(ReportObject::Kind::Text);
    ASSERT_EQ(document().selection().size(), 1);
    const ReportObjectRef added = document().selection().first();
    EXPECT_EQ(document().report().bands[0].objects[added.object].name, "Memo1");

    ReportDesignCanvas* canvas = m_designer->canvas();
    key(canvas, Qt::Key_Right);
    key(canvas, Qt::Key_Right);
    key(canvas, Qt::Key_Down);
    key(canvas, Qt::Key_Right, Qt::ShiftModifier);
    auto geometry = [&] { return document().report().bands[0].objects[added.object].geometry; };
    EXPECT_EQ(geometry(), QRectF(2, 1, 31, 5));
    document().undoStack().undo();
    document().undoStack().undo();
    EXPECT_EQ(geometry(), QRectF(2, 0, 30, 5));
    document().undoStack().redo();
    EXPECT_EQ(geometry(), QRectF(2, 1, 30, 5));
    EXPECT_TRUE(document().isModified());
    EXPECT_TRUE(m_designer->isWindowModified());

    ASSERT_TRUE(m_designer->save());
    EXPECT_FALSE(m_designer->isWindowModified());
    ReportTemplate saved = ReportTemplateFile::load(m_path);
    const ReportObject* memo = saved.findObject("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->geometry, QRectF(2, 1, 30, 5));
    EXPECT_EQ(saved.bands[0].objects.size(), 2);
    EXPECT_EQ(saved.bands.size(), 4);

    document().undoStack().undo();
    document().undoStack().undo();
    document().undoStack().undo();
    document().undoStack().undo();
    EXPECT_EQ(document().report().findBand("ReportTitle1")->objects.size(), 1)
        << "back to the file as opened";
}

// Same convention as the planner helper: no button on a move, and no held buttons after a release.
void mouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// Passes a midpoint so the widget receives two moves between press and release.
void drag(QWidget* widget, QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    mouse(widget, QEvent::MouseButtonPress, from, modifiers);
    mouse(widget, QEvent::MouseMove, (from + to) / 2, modifiers);
    mouse(widget, QEvent::MouseMove, to, modifiers);
    mouse(widget, QEvent::MouseButtonRelease, to, modifiers);
}

// A 10.2 mm drag moves x from 0 to 10, a whole step of 1 mm. Pulling the bottom-right corner 20 mm
// left narrows the width from 60 to 40. Pulling the band's lower edge 4 mm raises its height from
// 8 to 12. Each drag adds one undo step, three in all.
TEST_F(ReportDesignerTest, TheMouseSelectsMovesResizesAndPullsBandEdgesOneStepEach) {
    m_designer->show();
    ReportDesignCanvas* canvas = m_designer->canvas();
    const double mm = canvas->dotsPerMm();
    const QRectF adi = canvas->objectArea({2, 0});
    drag(canvas, adi.center(), adi.center() + QPointF(10.2 * mm, 0));
    EXPECT_EQ(document().selection(), (QList<ReportObjectRef>{{2, 0}}));
    EXPECT_EQ(document().report().bands[2].objects[0].geometry, QRectF(10, 1, 60, 6));
    EXPECT_EQ(document().undoStack().count(), 1) << "one step for the whole drag";

    const QRectF moved = canvas->objectArea({2, 0});
    drag(canvas, moved.bottomRight(), moved.bottomRight() + QPointF(-20 * mm, 0));
    EXPECT_EQ(document().report().bands[2].objects[0].geometry, QRectF(10, 1, 40, 6));

    const QRectF body = canvas->bandBody(2);
    drag(canvas, QPointF(body.center().x(), body.bottom()),
         QPointF(body.center().x(), body.bottom() + 4 * mm));
    EXPECT_EQ(document().report().bands[2].height, 12);
    EXPECT_EQ(document().undoStack().count(), 3);

    EXPECT_TRUE(document().selection().isEmpty()) << "pulling a band's edge selects the band";
    mouse(canvas, QEvent::MouseButtonPress, canvas->objectArea({2, 0}).center());
    mouse(canvas, QEvent::MouseButtonRelease, canvas->objectArea({2, 0}).center());
    mouse(canvas, QEvent::MouseButtonPress, canvas->objectArea({2, 1}).center(), Qt::ShiftModifier);
    mouse(canvas, QEvent::MouseButtonRelease, canvas->objectArea({2, 1}).center(), Qt::ShiftModifier);
    EXPECT_EQ(document().selection(), (QList<ReportObjectRef>{{2, 0}, {2, 1}}));
    const QRectF header = canvas->bandBody(1);
    // A rubber band inside the header band's body selects its three captions and makes band 1
    // current.
    drag(canvas, header.topLeft() + QPointF(2, 1), header.bottomRight() - QPointF(2, 1));
    EXPECT_EQ(document().selection().size(), 3) << "the rubber band takes the three column captions";
    EXPECT_EQ(document().currentBand(), 1);
}

TEST_F(ReportDesignerTest, AFieldDroppedOnABandBecomesABoundText) {
    QTreeWidgetItem* field = m_designer->dataTree()->fieldItem("frDB", "ADI");
    ASSERT_NE(field, nullptr);
    std::unique_ptr<QMimeData> mime(m_designer->dataTree()->mimeData({field}));
    ASSERT_NE(mime, nullptr);
    ReportDesignCanvas* canvas = m_designer->canvas();
    const QRectF body = canvas->bandBody(0);
    // A drop 40 mm right of and 3 mm below band 0's top-left corner becomes a text object bound to
    // the field at (40, 3), selected as object 1 of band 0.
    const QPointF at = body.topLeft() + QPointF(40 * canvas->dotsPerMm(), 3 * canvas->dotsPerMm());
    m_designer->show();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &drop);

    const QList<ReportObject>& objects = document().report().bands[0].objects;
    ASSERT_EQ(objects.size(), 2);
    EXPECT_EQ(objects.last().text, "[frDB.ADI]");
    EXPECT_EQ(objects.last().geometry.topLeft(), QPointF(40, 3));
    EXPECT_EQ(document().selection(), (QList<ReportObjectRef>{{0, 1}}));
}

// A preview of the intact template opens with two pages. After the change named "bozuk" binds text
// to a field that is not in the data, preview returns null.
TEST_F(ReportDesignerTest, PreviewLaysTheTemplateOutAndAnExpressionErrorOpensNothing) {
    ReportPreview* shown = m_designer->preview();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->report().pages.size(), 2);
    shown->close();

    document().change("bozuk", [](ReportDesignDocument::State& state) {
        state.report.bands[2].objects[0].text = "[frDB.YOKALAN]";
    });
    EXPECT_EQ(m_designer->preview(), nullptr);
}

} // namespace
} // namespace mirava
