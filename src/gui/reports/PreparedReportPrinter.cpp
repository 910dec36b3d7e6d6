/*
 * Sends prepared report pages to a QPrinter, giving each page its own paper size and orientation,
 * derived from the page's size in millimetres. The first overload picks the printer, either by
 * name without asking or through the print dialog, then calls the second. The second overload
 * paints the chosen page range with ReportPainter, changing the page layout before each new sheet.
 */
#include "reports/PreparedReportPrinter.h"

#include "reports/ReportPainter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace mirava {

namespace {

QPageLayout pageLayoutOf(const PreparedPage& page) {
    // A page wider than it is tall is landscape; a square page counts as portrait. For example,
    // 297×210 mm gives a 210×297 paper size with landscape orientation.
    const bool landscape = page.size.width() > page.size.height();
    const QSizeF portrait = landscape ? page.size.transposed() : page.size;
    // The pages are laid out to the paper's edge; the template's margins are already inside them.
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace

bool PreparedReportPrinter::print(const PreparedReport& report, const QString& printerName, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    // The first page's layout is set up front, so the print dialog opens showing that paper.
    if (!report.pages.isEmpty())
        printer.setPageLayout(pageLayoutOf(report.pages.first()));
    if (!printerName.isEmpty()) {
        printer.setPrinterName(printerName);
        // The name is checked after setting it: an unknown name leaves the printer invalid or
        // reporting a different name, and printing is refused with false.
        if (!printer.isValid() || printer.printerName() != printerName)
            return false;
    } else {
        QPrintDialog dialog(&printer, parent);
        // The dialog offers page numbers 1 to the page count; its choice comes back through
        // fromPage and toPage.
        dialog.setMinMax(1, static_cast<int>(report.pages.size()));
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    return print(report, printer);
}

bool PreparedReportPrinter::print(const PreparedReport& report, QPrinter& printer) {
    if (report.pages.isEmpty())
        return false;
    const int last = static_cast<int>(report.pages.size());
    // Page numbers are 1-based, and 0 means "no range chosen". For example, with 5 pages: fromPage
    // 0 → 1; fromPage 7 → 5; toPage 9 → 5; toPage 2 with from 3 → 3.
    const int from = printer.fromPage() > 0 ? std::min(printer.fromPage(), last) : 1;
    const int to = printer.toPage() > 0 ? std::clamp(printer.toPage(), from, last) : last;
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(report.pages[from - 1]));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = from; page <= to; ++page) {
        if (page > from) {
            // The next page's layout is applied before newPage, so the new sheet takes that page's
            // size and orientation.
            printer.setPageLayout(pageLayoutOf(report.pages[page - 1]));
            if (!printer.newPage())
                return false;
        }
        ReportPainter::paint(painter, report.pages[page - 1]);
    }
    return painter.end();
}

} // namespace mirava
