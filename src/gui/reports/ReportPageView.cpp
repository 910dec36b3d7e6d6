/*
 * Shows one prepared page as a kept image inside a fixed border and finds the text item under the
 * mouse. setPage stores a pointer to a page it does not own, together with the scale, and refresh
 * draws the image through ReportPageImage; paintEvent only copies that image. Double-clicks are
 * turned back into millimetres and reported as item indexes of the same page, so the page must
 * stay alive while it is shown here.
 */
#include "reports/ReportPageView.h"

#include "reports/ReportPageImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace mirava {

ReportPageView::ReportPageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reportPageView"));
}

void ReportPageView::setPage(const PreparedPage* page, double dotsPerMm) {
    m_page = page;
    m_dotsPerMm = dotsPerMm;
    refresh();
}

void ReportPageView::refresh() {
    m_image = m_page ? ReportPageImage::render(*m_page, m_dotsPerMm) : QImage();
    // A parent that does not size the widget itself, such as a plain scroll area, sees the new
    // image size only through this resize.
    resize(sizeHint());
    update();
}

QSize ReportPageView::sizeHint() const {
    return m_image.size() + QSize(2 * kBorder, 2 * kBorder);
}

int ReportPageView::textItemAt(const QPoint& point) const {
    if (!m_page)
        return -1;
    // Widget pixels become page millimetres: at 3.78 dots/mm, point (390, 100) gives
    // ((390-12)/3.78, (100-12)/3.78) = (100, 23.3) mm.
    const QPointF mm = QPointF(point - QPoint(kBorder, kBorder)) / m_dotsPerMm;
    // The last item drawn is the one on top.
    for (int i = static_cast<int>(m_page->items.size()) - 1; i >= 0; --i) {
        const PreparedItem& item = m_page->items[i];
        if (item.object->kind == ReportObject::Kind::Text && item.rect.contains(mm))
            return i;
    }
    return -1;
}

QRect ReportPageView::itemArea(int item) const {
    if (!m_page || item < 0 || item >= m_page->items.size())
        return {};
    const QRectF mm = m_page->items[item].rect;
    // The mapping of textItemAt run the other way: millimetres times the scale, plus the border.
    return QRectF(kBorder + mm.x() * m_dotsPerMm, kBorder + mm.y() * m_dotsPerMm, mm.width() * m_dotsPerMm,
                  mm.height() * m_dotsPerMm)
        .toRect();
}

void ReportPageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The dark fill covers the whole widget, so the border and any space beyond the image keep the
    // background colour.
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (m_image.isNull())
        return;
    // A see-through dark rectangle 3 pixels down and right is drawn first, so only its right and
    // bottom strips show past the page, as a shadow.
    painter.fillRect(QRect(QPoint(kBorder + 3, kBorder + 3), m_image.size()), QColor(0, 0, 0, 80));
    painter.drawImage(QPoint(kBorder, kBorder), m_image);
}

void ReportPageView::mouseDoubleClickEvent(QMouseEvent* event) {
    const int item = textItemAt(event->position().toPoint());
    if (item >= 0)
        Q_EMIT itemDoubleClicked(item);
}

} // namespace mirava
