/*
 * A preview window for a prepared report, which it owns by value. It shows one page in a scrolled
 * ReportPageView, with a list of small pages down the side. goToPage, the toolbar commands, the
 * page box and the small-page list all lead to showPage. showPage works out the zoom when a
 * fitting mode is on, hands the view a pointer into m_report.pages, and brings the page box, the
 * list selection and the zoom label in line. Resizing the viewport fits the page again through the
 * event filter. Printing, PDF export and text edits all work on the window's own copy of the
 * report.
 */
#include "reports/ReportPreview.h"

#include "datamodule/Messages.h"
#include "foundation/MiravaError.h"
#include "reports/PreparedReportPrinter.h"
#include "reports/ReportPageView.h"
#include "reports/ReportPdf.h"
#include "reports/ReportThumbnailModel.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <algorithm>

namespace mirava {

namespace {

constexpr double kPreviewZoomStep = 1.25;
constexpr double kPreviewZoomMin = 0.25;
constexpr double kPreviewZoomMax = 4;

} // namespace

ReportPreview::ReportPreview(PreparedReport report, ReportOutput::PreviewOptions options, QWidget* parent)
    : QMainWindow(parent), m_report(std::move(report)), m_options(std::move(options)) {
    setObjectName(QStringLiteral("reportPreview"));
    setWindowTitle(m_options.title.isEmpty() ? QStringLiteral("Önizleme")
                                             : QStringLiteral("Önizleme - %1").arg(m_options.title));
    m_view = new ReportPageView;
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // widgetResizable stays off, so the scroll area takes the page view's own size, which
    // ReportPageView sets to its image plus border.
    m_scroll->setWidget(m_view);
    // Resize events of the viewport reach eventFilter, which fits the page again in the page-width
    // and whole-page modes.
    m_scroll->viewport()->installEventFilter(this);
    setCentralWidget(m_scroll);
    connect(m_view, &ReportPageView::itemDoubleClicked, this, &ReportPreview::editItem);

    // The small-page model is built on m_report itself, so the list shows text edits once it is
    // told which page changed.
    m_thumbnails = new ReportThumbnailModel(m_report, this);
    m_pages = new QListView;
    m_pages->setObjectName(QStringLiteral("pageList"));
    m_pages->setModel(m_thumbnails);
    m_pages->setViewMode(QListView::IconMode);
    m_pages->setFlow(QListView::TopToBottom);
    m_pages->setWrapping(false);
    m_pages->setMovement(QListView::Static);
    m_pages->setUniformItemSizes(true);
    m_pages->setIconSize(
        QSize(ReportThumbnailModel::kThumbnailWidth, 2 * ReportThumbnailModel::kThumbnailWidth));
    m_pages->setSpacing(4);
    m_pages->setFixedWidth(ReportThumbnailModel::kThumbnailWidth + 48);
    // A click on a small page jumps to its row; goToPage clamps it and skips redrawing when it is
    // already shown.
    connect(m_pages, &QListView::clicked, this, [this](const QModelIndex& index) { goToPage(index.row()); });
    auto* dock = new QDockWidget(QStringLiteral("Sayfalar"));
    dock->setObjectName(QStringLiteral("pageDock"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(m_pages);
    addDockWidget(Qt::LeftDockWidgetArea, dock);

    // buildActions must run before showPage, which writes into m_pageBox and m_zoomLabel that are
    // created there.
    buildActions();
    resize(900, 700);
    // The first page is shown in PageWidth mode, the default of m_zoomMode.
    showPage();
}

ReportPreview::~ReportPreview() = default;

// Makes one command as a window action with an object name, an optional shortcut and a tooltip
// that names the shortcut, wired to a member slot without arguments.
QAction* ReportPreview::addCommand(const QString& caption, const QString& name, const QKeySequence& key,
                                   void (ReportPreview::*slot)()) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(caption, key.toString(QKeySequence::NativeText)));
    }
    // Shortcuts work anywhere in this window, not only when the toolbar has focus.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
    // Adding the action to the window itself keeps its shortcut alive even outside the toolbar.
    addAction(action);
    return action;
}

void ReportPreview::buildActions() {
    auto* bar = addToolBar(QStringLiteral("Önizleme"));
    bar->setObjectName(QStringLiteral("previewBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(addCommand(QStringLiteral("Yazdır"), QStringLiteral("print"), QKeySequence::Print,
                              &ReportPreview::printReport));
    bar->addAction(
        addCommand(QStringLiteral("PDF"), QStringLiteral("exportPdf"), {}, &ReportPreview::askPdf));
    bar->addSeparator();
    bar->addAction(addCommand(QStringLiteral("|◀"), QStringLiteral("firstPage"), QKeySequence(Qt::Key_Home),
                              &ReportPreview::firstPage));
    bar->addAction(addCommand(QStringLiteral("◀"), QStringLiteral("previousPage"),
                              QKeySequence(Qt::Key_PageUp), &ReportPreview::previousPage));
    m_pageBox = new QSpinBox;
    m_pageBox->setObjectName(QStringLiteral("pageBox"));
    // With no pages the range would be 1 to 0, so the top is kept at 1 or more; the suffix still
    // shows " / 0".
    m_pageBox->setRange(1, std::max(1, static_cast<int>(m_report.pages.size())));
    m_pageBox->setSuffix(QStringLiteral(" / %1").arg(m_report.pages.size()));
    // Without keyboard tracking, typing "12" moves only once, when editing ends, rather than first
    // to page 1.
    m_pageBox->setKeyboardTracking(false);
    // The box counts from 1 and pages from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) { goToPage(value - 1); });
    bar->addWidget(m_pageBox);
    bar->addAction(addCommand(QStringLiteral("▶"), QStringLiteral("nextPage"), QKeySequence(Qt::Key_PageDown),
                              &ReportPreview::nextPage));
    bar->addAction(addCommand(QStringLiteral("▶|"), QStringLiteral("lastPage"), QKeySequence(Qt::Key_End),
                              &ReportPreview::lastPage));
    bar->addSeparator();
    QAction* in = addCommand(QStringLiteral("Yakınlaştır"), QStringLiteral("zoomIn"), QKeySequence::ZoomIn,
                             &ReportPreview::zoomIn);
    // Ctrl and the "+" of the main keys is Ctrl+= on most keyboards.
    in->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    bar->addAction(in);
    bar->addAction(addCommand(QStringLiteral("Uzaklaştır"), QStringLiteral("zoomOut"), QKeySequence::ZoomOut,
                              &ReportPreview::zoomOut));
    bar->addAction(addCommand(QStringLiteral("Sayfa Genişliği"), QStringLiteral("pageWidth"), {},
                              &ReportPreview::pageWidth));
    bar->addAction(
        addCommand(QStringLiteral("Tüm Sayfa"), QStringLiteral("wholePage"), {}, &ReportPreview::wholePage));
    m_zoomLabel = new QLabel;
    m_zoomLabel->setObjectName(QStringLiteral("zoomLabel"));
    m_zoomLabel->setMinimumWidth(48);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_zoomLabel);
    bar->addSeparator();
    // Closing is not given a shortcut, so it is made directly rather than through addCommand.
    QAction* close = new QAction(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("closePreview"));
    connect(close, &QAction::triggered, this, &QWidget::close);
    bar->addAction(close);
}

void ReportPreview::goToPage(int page) {
    if (m_report.pages.isEmpty())
        return;
    // Out-of-range requests stop at the first or last page; with 10 pages, 12 becomes 9 and -1
    // becomes 0.
    page = std::clamp(page, 0, static_cast<int>(m_report.pages.size()) - 1);
    // Asking for the page already shown does nothing, so it is not drawn again and the scroll spot
    // stays.
    if (page == m_page)
        return;
    m_page = page;
    showPage();
}

void ReportPreview::showPage() {
    if (m_report.pages.isEmpty()) {
        // An empty report gives the view no page; the view then shows only its dark background.
        m_view->setPage(nullptr, 1);
        return;
    }
    // In a fitting mode the zoom is worked out again for each page, as pages may differ in size.
    if (m_zoomMode != ZoomMode::Fixed)
        applyZoomMode();
    // Zoom times screen dots per inch over 25.4 gives dots per millimetre: zoom 1 at 96 dpi is
    // 3.78, so a 210 mm page is about 794 pixels wide.
    m_view->setPage(&m_report.pages[m_page], m_zoom * logicalDpiX() / 25.4);
    // Each page change or new zoom starts again at the top of the page.
    m_scroll->verticalScrollBar()->setValue(0);
    // Blocking the box's signals stops setValue from calling goToPage again.
    const QSignalBlocker blocker(m_pageBox);
    m_pageBox->setValue(m_page + 1);
    m_pages->setCurrentIndex(m_thumbnails->index(m_page));
    // The number follows the percent sign; a zoom of 1.0835 shows as "%108".
    m_zoomLabel->setText(QStringLiteral("%%1").arg(std::lround(m_zoom * 100)));
}

void ReportPreview::applyZoomMode() {
    if (m_report.pages.isEmpty())
        return;
    const QSizeF page = m_report.pages[m_page].size;
    const double dotsPerMm = logicalDpiX() / 25.4;
    // The view's border and a scroll bar's width are kept free.
    const QSize area = m_scroll->viewport()->size() - QSize(40, 30);
    // For a 210x297 mm page at 96 dpi (3.78 dots/mm), width gives 860/794 = 1.08 and height gives
    // 570/1122 = 0.51.
    const double byWidth = area.width() / (page.width() * dotsPerMm);
    const double byHeight = area.height() / (page.height() * dotsPerMm);
    // WholePage takes the smaller factor, so the whole page fits (0.51 above); PageWidth looks
    // only at width (1.08) and lets the height scroll.
    const double fitted = m_zoomMode == ZoomMode::WholePage ? std::min(byWidth, byHeight) : byWidth;
    m_zoom = std::clamp(fitted, kPreviewZoomMin, kPreviewZoomMax);
}

void ReportPreview::setZoom(double zoom) {
    // Any typed or stepped zoom leaves the fitting modes, so later resizes keep it.
    m_zoomMode = ZoomMode::Fixed;
    m_zoom = std::clamp(zoom, kPreviewZoomMin, kPreviewZoomMax);
    showPage();
}

void ReportPreview::setZoomMode(ZoomMode mode) {
    m_zoomMode = mode;
    showPage();
}

void ReportPreview::zoomIn() {
    // Steps from the zoom now in use, fitted or not: 1.0 goes to 1.25, then 1.5625, and stops at
    // 4.
    setZoom(m_zoom * kPreviewZoomStep);
}

void ReportPreview::zoomOut() {
    // From 0.3 a step gives 0.24, which setZoom raises to 0.25.
    setZoom(m_zoom / kPreviewZoomStep);
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the viewport matter, and only while a fitting mode is on; the page is fitted
    // again and shown from its top.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_zoomMode != ZoomMode::Fixed)
        showPage();
    return QMainWindow::eventFilter(watched, event);
}

void ReportPreview::printReport() {
    // Nothing follows when printing returns false or when the options give no afterPrint call.
    if (!PreparedReportPrinter::print(m_report, QString(), this) || !m_options.afterPrint)
        return;
    // Only MiravaError from the afterPrint call is shown to the user; other exceptions go on to
    // the caller.
    try {
        m_options.afterPrint();
    } catch (const MiravaError& error) {
        ShowError(error.text());
    }
}

void ReportPreview::askPdf() {
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("PDF olarak kaydet"),
        m_options.title.isEmpty() ? QString() : m_options.title + ".pdf", QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // The test ignores case, so "Rapor.PDF" is kept as it is, while "Rapor" becomes "Rapor.pdf".
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    exportPdf(path);
}

bool ReportPreview::exportPdf(const QString& path) {
    try {
        // A MiravaError from writing is shown to the user and turned into false; other exceptions
        // are not caught.
        ReportPdf::write(m_report, path, m_options.title);
        return true;
    } catch (const MiravaError& error) {
        ShowError(error.text());
        return false;
    }
}

bool ReportPreview::editItem(int item) {
    // Edits are refused when the options do not allow them and when there is no page to edit.
    if (!m_options.editable || m_report.pages.isEmpty())
        return false;
    // The edit goes into the window's own copy of the shown page, the one the view holds a pointer
    // to.
    PreparedPage& page = m_report.pages[m_page];
    // Only text items can be edited; indexes that are out of range or point at other kinds of item
    // are refused.
    if (item < 0 || item >= page.items.size() || page.items[item].object->kind != ReportObject::Kind::Text)
        return false;
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("editText"));
    dialog.setWindowTitle(QStringLiteral("Metni Değiştir"));
    // The item's object name serves as the prompt, so the user sees which field is being changed.
    dialog.setLabelText(page.items[item].object->name);
    // A plain text edit lets the text span several lines.
    dialog.setOption(QInputDialog::UsePlainTextEditForTextInput);
    dialog.setTextValue(page.items[item].text);
    // A cancelled dialog, or one that returns the same text, changes nothing and returns false.
    if (dialog.exec() != QDialog::Accepted || dialog.textValue() == page.items[item].text)
        return false;
    page.items[item].text = dialog.textValue();
    // The view draws its image again from the changed page, and the small-page model is told which
    // page to draw again.
    m_view->refresh();
    m_thumbnails->pageChanged(m_page);
    return true;
}

} // namespace mirava
