/*
 * Writes each prepared page into a PDF at 600 dpi through ReportPainter. The page layout changes
 * whenever a page's size differs from the page before it. Failure to start or finish painting
 * throws MiravaError.
 */
#include "reports/ReportPdf.h"

#include "foundation/MiravaError.h"
#include "reports/ReportPainter.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace mirava {

namespace {

QPageLayout layoutOf(const QSizeF& sizeMm) {
    // The size is always handed over portrait, with an orientation flag: a 297 × 210 mm page
    // becomes a 210 × 297 size marked Landscape.
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QPageSize pageSize(landscape ? sizeMm.transposed() : sizeMm, QPageSize::Millimeter);
    return QPageLayout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

} // namespace

void ReportPdf::write(const PreparedReport& report, const QString& path, const QString& title) {
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Mirava SPA"));
    writer.setTitle(title.isEmpty()
                        ? QFileInfo(report.source ? report.source->fileName : path).completeBaseName()
                        : title);
    // This is set before painter.begin(), so the first page gets its size. An empty report keeps
    // the writer's default layout and produces no drawn pages.
    if (!report.pages.isEmpty())
        writer.setPageLayout(layoutOf(report.pages.first().size));
    QPainter painter;
    if (!painter.begin(&writer))
        throw MiravaError(QStringLiteral("%1 dosyası yazılamadı.").arg(path));
    for (int i = 0; i < report.pages.size(); ++i) {
        if (i > 0) {
            // The layout is changed before newPage(), so the new page opens at its own size.
            if (report.pages[i].size != report.pages[i - 1].size)
                writer.setPageLayout(layoutOf(report.pages[i].size));
            writer.newPage();
        }
        ReportPainter::paint(painter, report.pages[i]);
    }
    if (!painter.end())
        throw MiravaError(QStringLiteral("%1 dosyası yazılamadı.").arg(path));
}

} // namespace mirava
