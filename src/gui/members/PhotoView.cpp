/*
 * Shows an image scaled to fit the contents rect, aspect kept and centred, and lets a selectable
 * view draw a selection with the left mouse button. The selection is kept in picture pixels.
 * toPicture maps mouse points into the picture and toWidget maps the selection back, so
 * placeRubberBand can put the rubber band in place after each selection change or resize. A press
 * sets the anchor and starts a drag, each move and the release update the selection through
 * dragTo, and the release ends the drag.
 */
#include "members/PhotoView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

namespace mirava {

PhotoView::PhotoView(QWidget* parent)
    : QWidget(parent), m_band(new QRubberBand(QRubberBand::Rectangle, this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(80, 100);
    m_band->hide();
}

void PhotoView::setImage(const QImage& image) {
    // Live frames keep a selection drawn over them; a picture of another size starts without one.
    const bool sameSize = image.size() == m_image.size();
    m_image = image;
    if (!sameSize)
        clearSelection();
    update();
}

void PhotoView::setPlaceholderText(const QString& text) {
    m_placeholder = text;
    update();
}

void PhotoView::setSelectable(bool selectable) {
    m_selectable = selectable;
    setCursor(selectable ? Qt::CrossCursor : Qt::ArrowCursor);
    if (!selectable)
        clearSelection();
}

void PhotoView::setSelection(const QRect& pictureRect) {
    // Clipping to the image rect means a null image always leaves the selection empty.
    m_selection = pictureRect.normalized() & m_image.rect();
    placeRubberBand();
}

void PhotoView::clearSelection() {
    m_selection = QRect();
    m_dragging = false;
    m_band->hide();
}

QRect PhotoView::pictureArea() const {
    if (m_image.isNull())
        return {};
    // E.g. a 640x480 picture in a 180x220 contents rect becomes 180x135, and centring splits the
    // spare 85 pixels of height above and below.
    const QSize size = m_image.size().scaled(contentsRect().size(), Qt::KeepAspectRatio);
    QRect area(QPoint(0, 0), size);
    area.moveCenter(contentsRect().center());
    return area;
}

QPoint PhotoView::toPicture(const QPoint& widgetPoint) const {
    const QRect area = pictureArea();
    if (area.isEmpty())
        return {};
    const QPoint inside = widgetPoint - area.topLeft();
    // The product is taken in 64 bits so large pictures cannot overflow. Points outside the drawn
    // picture clamp to its edge, and width itself is allowed so a drag to the edge keeps the last
    // column. E.g. area width 180, picture width 640, x 90 inside gives 320.
    const int x = qBound(0, int(qint64(inside.x()) * m_image.width() / area.width()), m_image.width());
    const int y = qBound(0, int(qint64(inside.y()) * m_image.height() / area.height()), m_image.height());
    return {x, y};
}

QRect PhotoView::toWidget(const QRect& pictureRect) const {
    const QRect area = pictureArea();
    if (area.isEmpty() || pictureRect.isEmpty())
        return {};
    // Corners come from left and left+width, the exclusive edge, so a scaled width is not one
    // pixel short.
    const auto x = [&](int px) { return area.left() + int(qint64(px) * area.width() / m_image.width()); };
    const auto y = [&](int py) { return area.top() + int(qint64(py) * area.height() / m_image.height()); };
    return QRect(
        QPoint(x(pictureRect.left()), y(pictureRect.top())),
        QPoint(x(pictureRect.left() + pictureRect.width()), y(pictureRect.top() + pictureRect.height())));
}

void PhotoView::placeRubberBand() {
    const QRect shown = toWidget(m_selection);
    // An empty selection or no picture area hides the band.
    if (shown.isEmpty()) {
        m_band->hide();
        return;
    }
    m_band->setGeometry(shown);
    m_band->show();
}

void PhotoView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The base colour is filled first so the bands beside a fitted picture are painted too.
    painter.fillRect(rect(), palette().base());
    if (m_image.isNull()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_placeholder);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureArea(), m_image);
}

void PhotoView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize moves the picture area, and the band is positioned in widget coordinates, so it is
    // placed again.
    placeRubberBand();
}

void PhotoView::mousePressEvent(QMouseEvent* event) {
    // Other presses go on to QWidget so its default handling still happens.
    if (!m_selectable || m_image.isNull() || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_anchor = toPicture(event->position().toPoint());
    m_dragging = true;
    // The previous selection goes at once: an empty rectangle hides the band until the drag has a
    // size.
    setSelection(QRect());
}

void PhotoView::dragTo(const QPoint& widgetPoint) {
    // Pixels between the two corners: a click without a drag selects nothing.
    const QPoint at = toPicture(widgetPoint);
    // E.g. anchor (100,50) and point (40,80) give the rectangle at (40,50) sized 60x30.
    setSelection(QRect(qMin(m_anchor.x(), at.x()), qMin(m_anchor.y(), at.y()), qAbs(at.x() - m_anchor.x()),
                       qAbs(at.y() - m_anchor.y())));
}

void PhotoView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    dragTo(event->position().toPoint());
}

void PhotoView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The release point is applied before the drag ends so the last move is not lost.
    dragTo(event->position().toPoint());
    m_dragging = false;
}

} // namespace mirava
