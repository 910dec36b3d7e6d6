/*
 * Draws a totals row under a list: sums of the columns ListAggregates picks, and a row count under
 * the first visible column without a sum. setDataset ties recomputing to the dataset's change
 * signals. follow ties repainting to the view's header and horizontal scroll, and supplies
 * sectionOf, which maps a dataset column to its header section. Nothing shows until both calls
 * have run. recompute rebuilds the texts per dataset column, and paintEvent places each text under
 * its section at the header's current position and width.
 */
#include "screens/GridFooter.h"

#include "data/TDDSet.h"
#include "data/lists/ListAggregates.h"
#include "foundation/RegionalFormats.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace mirava {

GridFooter::GridFooter(QWidget* parent) : QWidget(parent) {
    setObjectName("footer");
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::AlternateBase);
}

QSize GridFooter::sizeHint() const {
    return {100, fontMetrics().height() + 8};
}

void GridFooter::setDataset(TDDSet* dataset) {
    // Drops every connection from the old dataset to this footer, so its changes stop causing
    // recomputes.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (dataset) {
        // Only a shown footer counts: a hidden one costs the list nothing.
        const auto changed = [this] {
            if (isVisible())
                recompute();
        };
        connect(dataset, &TDDSet::dataReset, this, changed);
        connect(dataset, &TDDSet::rowInserted, this, changed);
        connect(dataset, &TDDSet::rowRemoved, this, changed);
        connect(dataset, &TDDSet::rowChanged, this, changed);
    }
    recompute();
}

void GridFooter::follow(QAbstractItemView* view, QHeaderView* header, std::function<int(int)> sectionOf) {
    // Connections to the previously followed view are dropped first, so repaints stay hooked only
    // to the current one.
    for (const auto& connection : m_viewConnections)
        disconnect(connection);
    m_viewConnections.clear();
    m_view = view;
    m_header = header;
    m_sectionOf = std::move(sectionOf);
    // Resizing, moving or scrolling changes only where texts go, not the totals, so these just
    // repaint.
    const auto repaint = [this] { update(); };
    m_viewConnections = {connect(header, &QHeaderView::sectionResized, this, repaint),
                         connect(header, &QHeaderView::sectionMoved, this, repaint),
                         connect(header, &QHeaderView::geometriesChanged, this, repaint),
                         connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint)};
    recompute();
}

void GridFooter::showEvent(QShowEvent* event) {
    recompute();
    QWidget::showEvent(event);
}

void GridFooter::recompute() {
    m_texts.clear();
    m_rightAligned.clear();
    // Until both setDataset and follow have run, the footer is painted empty.
    if (!m_dataset || !m_header || !m_sectionOf) {
        update();
        return;
    }
    QVector<ColumnInfo> fields;
    for (int c = 0; c < m_dataset->fieldCount(); ++c)
        fields.append(m_dataset->fieldInfo(c));
    const QVector<int> summed = ListAggregates::summedColumns(fields);
    const TDDSet& dataset = *m_dataset;
    const ListAggregates::Totals totals =
        ListAggregates::compute(dataset.recordCount(), summed,
                                [&dataset](int row, int column) { return dataset.value(row, column); });
    for (int column : summed) {
        // Sums use the regional number format with two decimals and are right-aligned.
        m_texts.insert(column, RegionalFormats::formatNumber(totals.sums.value(column), 2));
        m_rightAligned.insert(column, true);
    }
    // The count stands under the first column shown that has no sum of its own.
    int countColumn = -1;
    // Walking in visual order puts the count under the leftmost shown column. If a summed Amount
    // was dragged first and Name second, the count goes under Name.
    for (int visual = 0; visual < m_header->count() && countColumn < 0; ++visual) {
        const int section = m_header->logicalIndex(visual);
        if (m_header->isSectionHidden(section))
            continue;
        for (int c = 0; c < fields.size(); ++c) {
            if (m_sectionOf(c) == section && !summed.contains(c))
                countColumn = c;
        }
    }
    if (countColumn >= 0)
        m_texts.insert(countColumn, ListAggregates::countText(totals.count));
    update();
}

void GridFooter::paintEvent(QPaintEvent*) {
    if (!m_view || !m_header)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().topLeft(), rect().topRight());
    painter.setPen(palette().color(QPalette::Text));
    // The view is a sibling: both are placed through their common window.
    const QPoint origin = m_view->viewport()->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    for (auto it = m_texts.constBegin(); it != m_texts.constEnd(); ++it) {
        // A column with no section, or whose section is hidden, draws nothing.
        const int section = m_sectionOf(it.key());
        if (section < 0 || m_header->isSectionHidden(section))
            continue;
        // sectionViewportPosition already includes horizontal scrolling, and 3 pixels are kept on
        // each side: a section at 120 that is 80 wide gives a text cell from 123 that is 74 wide.
        const QRect cell(origin.x() + m_header->sectionViewportPosition(section) + 3, 0,
                         m_header->sectionSize(section) - 6, height());
        const Qt::Alignment align =
            Qt::AlignVCenter | (m_rightAligned.value(it.key()) ? Qt::AlignRight : Qt::AlignLeft);
        // Text too long for the cell is cut with an ellipsis rather than spilling into the next
        // column.
        painter.drawText(cell, align, fontMetrics().elidedText(it.value(), Qt::ElideRight, cell.width()));
    }
}

} // namespace mirava
