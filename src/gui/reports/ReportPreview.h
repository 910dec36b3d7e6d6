#pragma once

#include "reports/ReportOutput.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QListView;
class QScrollArea;
class QSpinBox;

namespace mirava {

class ReportPageView;
class ReportThumbnailModel;

// The preview of a prepared report: one page at a time at the chosen zoom, a list of small pages at
// the side, printing and PDF. Only the shown page and the listed small pages are drawn, so a long
// report opens at once. Texts of the pages can be changed only when the options allow it.
class ReportPreview : public QMainWindow {
    Q_OBJECT
public:
    enum class ZoomMode { Fixed, PageWidth, WholePage };

    ReportPreview(PreparedReport report, ReportOutput::PreviewOptions options, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const PreparedReport& report() const { return m_report; }
    int currentPage() const { return m_page; } // from 0
    void goToPage(int page);
    double zoom() const { return m_zoom; } // 1 is the paper's own size
    void setZoom(double zoom);
    void setZoomMode(ZoomMode mode);

    // Writes the pages into a PDF file; false after telling the user why not.
    bool exportPdf(const QString& path);
    // Lets the user change the text of an item of the shown page; false when not allowed or not changed.
    bool editItem(int item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    void showPage();
    void applyZoomMode();
    void printReport();
    void askPdf();
    QAction* addCommand(const QString& caption, const QString& name, const QKeySequence& key,
                        void (ReportPreview::*slot)());
    void firstPage() { goToPage(0); }
    void previousPage() { goToPage(m_page - 1); }
    void nextPage() { goToPage(m_page + 1); }
    void lastPage() { goToPage(static_cast<int>(m_report.pages.size()) - 1); }
    void zoomIn();
    void zoomOut();
    void pageWidth() { setZoomMode(ZoomMode::PageWidth); }
    void wholePage() { setZoomMode(ZoomMode::WholePage); }

    PreparedReport m_report;
    ReportOutput::PreviewOptions m_options;
    int m_page = 0;
    double m_zoom = 1;
    ZoomMode m_zoomMode = ZoomMode::PageWidth;
    QScrollArea* m_scroll = nullptr;
    ReportPageView* m_view = nullptr;
    QListView* m_pages = nullptr;
    ReportThumbnailModel* m_thumbnails = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_zoomLabel = nullptr;
};

} // namespace mirava
