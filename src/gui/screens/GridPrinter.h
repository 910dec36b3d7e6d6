#pragma once

#include "export/ExportTable.h"

#include <QDateTime>
#include <QPageLayout>
#include <QString>
#include <QVector>

class QPagedPaintDevice;
class QPainter;

namespace mirava {

// Prints a grid's rows as a list: the window caption as the title, the date and time of printing
// under it, the column captions repeated on every page and "page / pages" at the foot.
class GridPrinter {
public:
    // `widths` are the columns' widths on screen; the printout keeps their proportions and shrinks
    // them to the page when they are wider. `english`: the user works in a foreign language.
    GridPrinter(ExportTable table, QVector<int> widths, QString title, bool english,
                QDateTime printedAt = QDateTime::currentDateTime());

    // Landscape when the columns would not fit a portrait page.
    QPageLayout::Orientation orientation() const;
    // Paints every page on the device; the number of pages printed.
    int print(QPagedPaintDevice& device) const;
    // Pages of the printout on a page of this painter's device and size.
    int pageCount(QPainter& painter, const QRect& page) const;
    // Paints one page (0-based) into `page`: for the printer as for a preview image.
    void paintPage(QPainter& painter, const QRect& page, int index, int pageCount) const;

private:
    struct Metrics {
        int titleHeight;
        int infoHeight;
        int rowHeight;
        int footerHeight;
        int rowsPerPage;
    };
    Metrics metrics(QPainter& painter, const QRect& page) const;
    QVector<int> scaledWidths(const QRect& page) const;

    ExportTable m_table;
    QVector<int> m_widths;
    QString m_title;
    bool m_english;
    QDateTime m_printedAt;
};

} // namespace mirava
