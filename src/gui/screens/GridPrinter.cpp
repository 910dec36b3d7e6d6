/*
 * Lays a table out as printed pages. Metrics from the body font on the device give the heights and
 * the rows per page, and scaledWidths spreads the screen widths across the page. Each page then
 * draws the title, the print date and time, the caption row, its slice of rows and a page counter.
 */
#include "screens/GridPrinter.h"

#include "foundation/RegionalFormats.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>
#include <numeric>

namespace mirava {

namespace {
// Screen widths are measured at this density; the printout converts them to the device's.
constexpr double kScreenDpi = 96.0;
// A portrait A4 page with the default margins holds about this many screen pixels across.
constexpr int kPortraitWidth = 720;
// Padding in screen pixels; paintPage converts it to the device, e.g. 4 * 1200 / 96 = 50 at 1200
// dpi.
constexpr int kCellPadding = 4;

QFont titleFont() {
    QFont font(QStringLiteral("Arial"), 14);
    font.setBold(true);
    return font;
}

QFont bodyFont(bool bold = false) {
    QFont font(QStringLiteral("Arial"), 9);
    font.setBold(bold);
    return font;
}

// Columns of these types are right-aligned.
bool isNumber(QMetaType::Type type) {
    return type == QMetaType::LongLong || type == QMetaType::Double || type == QMetaType::Int;
}
} // namespace

GridPrinter::GridPrinter(ExportTable table, QVector<int> widths, QString title, bool english,
                         QDateTime printedAt)
    : m_table(std::move(table)), m_widths(std::move(widths)), m_title(std::move(title)), m_english(english),
      m_printedAt(std::move(printedAt)) {
    // Widths are padded with zeros or cut to the column count, so each column has exactly one
    // width.
    m_widths.resize(m_table.columnCount(), 0);
}

QPageLayout::Orientation GridPrinter::orientation() const {
    // Example: widths 300, 300 and 200 sum to 800, more than 720, so the page is landscape.
    return std::accumulate(m_widths.cbegin(), m_widths.cend(), 0) > kPortraitWidth ? QPageLayout::Landscape
                                                                                   : QPageLayout::Portrait;
}

// Each width is at least 10. All are scaled by page width over total, so narrow tables also
// stretch: 100 and 300 on an 800-wide page become 200 and 600.
QVector<int> GridPrinter::scaledWidths(const QRect& page) const {
    QVector<double> widths;
    for (int w : m_widths)
        widths.append(std::max(w, 10));
    const double total = std::accumulate(widths.cbegin(), widths.cend(), 0.0);
    const double scale = total > 0 ? page.width() / total : 1.0;
    QVector<int> result;
    for (double w : widths)
        result.append(int(w * scale));
    return result;
}

// Heights come from the device's font metrics: with a 50-unit body line, the info row and each
// table row are 75 and the footer is 100. Whatever is left fits at least one row.
GridPrinter::Metrics GridPrinter::metrics(QPainter& painter, const QRect& page) const {
    QPaintDevice* device = painter.device();
    const int line = QFontMetrics(bodyFont(), device).height();
    Metrics m;
    m.titleHeight = QFontMetrics(titleFont(), device).height() * 8 / 5;
    m.infoHeight = line * 3 / 2;
    m.rowHeight = line * 3 / 2;
    m.footerHeight = line * 2;
    const int room = page.height() - m.titleHeight - m.infoHeight - m.rowHeight - m.footerHeight;
    m.rowsPerPage = std::max(1, room / std::max(1, m.rowHeight));
    return m;
}

int GridPrinter::pageCount(QPainter& painter, const QRect& page) const {
    const int perPage = metrics(painter, page).rowsPerPage;
    // Rounds up: 45 rows at 20 a page give 3 pages; an empty table still prints one page.
    return std::max(1, (m_table.rowCount() + perPage - 1) / perPage);
}

void GridPrinter::paintPage(QPainter& painter, const QRect& page, int index, int pageCount) const {
    const Metrics m = metrics(painter, page);
    const int padding = int(kCellPadding * painter.device()->logicalDpiX() / kScreenDpi);
    painter.save();
    painter.setPen(Qt::black);
    int y = page.top();
    painter.setFont(titleFont());
    painter.drawText(QRect(page.left(), y, page.width(), m.titleHeight), Qt::AlignCenter, m_title);
    y += m.titleHeight;

    painter.setFont(bodyFont());
    const QString info = QStringLiteral("%1 : %2   %3 : %4")
                             .arg(m_english ? QStringLiteral("Date") : QStringLiteral("Tarih"),
                                  RegionalFormats::formatDate(m_printedAt.date()),
                                  m_english ? QStringLiteral("Time") : QStringLiteral("Saat"),
                                  m_printedAt.time().toString(QStringLiteral("HH:mm")));
    painter.drawText(QRect(page.left(), y, page.width(), m.infoHeight), Qt::AlignRight | Qt::AlignVCenter,
                     info);
    y += m.infoHeight;

    const QVector<int> widths = scaledWidths(page);
    // Draws one row across all columns. Each cell is filled when the background callback gives a
    // colour, outlined, and its text elided to the padded width.
    const auto drawRow = [&](int top, const auto& textOf, const auto& backgroundOf, const QFont& font) {
        painter.setFont(font);
        int x = page.left();
        for (int c = 0; c < widths.size(); ++c) {
            const QRect cell(x, top, widths[c], m.rowHeight);
            if (const std::optional<quint32> fill = backgroundOf(c))
                painter.fillRect(cell, QColor::fromRgb(*fill));
            painter.drawRect(cell);
            const QRect text = cell.adjusted(padding, 0, -padding, 0);
            const Qt::Alignment align =
                Qt::AlignVCenter | (isNumber(m_table.columns[c].type) ? Qt::AlignRight : Qt::AlignLeft);
            painter.drawText(text, int(align) | Qt::TextSingleLine,
                             painter.fontMetrics().elidedText(textOf(c), Qt::ElideRight, text.width()));
            x += widths[c];
        }
    };
    drawRow(
        y, [&](int c) { return m_table.columns[c].caption; },
        [](int) { return std::optional<quint32>(0xE0E0E0); }, bodyFont(true));
    y += m.rowHeight;
    // Page index takes rows from index * rowsPerPage; the last page stops at the table's end.
    const int first = index * m.rowsPerPage;
    const int last = std::min(m_table.rowCount(), first + m.rowsPerPage);
    for (int r = first; r < last; ++r, y += m.rowHeight) {
        drawRow(
            y, [&](int c) { return m_table.texts[r][c]; },
            [&](int c) {
                // Backgrounds may be shorter than the texts; a missing entry means no fill.
                return r < m_table.backgrounds.size() && c < m_table.backgrounds[r].size()
                           ? m_table.backgrounds[r][c]
                           : std::nullopt;
            },
            bodyFont());
    }

    painter.setFont(bodyFont());
    // The page counter sits at the bottom of the page, 1-based.
    painter.drawText(QRect(page.left(), page.bottom() - m.footerHeight, page.width(), m.footerHeight),
                     Qt::AlignCenter, QStringLiteral("%1 / %2").arg(index + 1).arg(pageCount));
    painter.restore();
}

int GridPrinter::print(QPagedPaintDevice& device) const {
    QPainter painter;
    // When painting cannot begin, nothing is printed and 0 is returned.
    if (!painter.begin(&device))
        return 0;
    const QRect page(0, 0, device.width(), device.height());
    const int pages = pageCount(painter, page);
    for (int p = 0; p < pages; ++p) {
        // Each page after the first starts with newPage.
        if (p > 0)
            device.newPage();
        paintPage(painter, page, p, pages);
    }
    painter.end();
    return pages;
}

} // namespace mirava
