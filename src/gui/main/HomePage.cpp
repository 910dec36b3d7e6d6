/*
 * Holds one picture loaded from a file and paints it scaled to fit the page, keeping its aspect
 * ratio and centred; setPicture repaints at once and reports whether the file gave a picture.
 */
#include "main/HomePage.h"

#include <QPainter>

namespace mirava {

HomePage::HomePage(QWidget* parent) : QWidget(parent) {
    setObjectName("HomePage");
}

bool HomePage::setPicture(const QString& path) {
    // An empty path clears the picture instead of loading, so the page then paints nothing.
    m_picture = path.isEmpty() ? QPixmap() : QPixmap(path);
    update();
    return !m_picture.isNull();
}

void HomePage::paintEvent(QPaintEvent*) {
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap scaled = m_picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The spare room is split on both sides, e.g. a 400x400 picture on an 800x600 page scales to
    // 600x600 and is drawn at x 100, y 0.
    painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}

} // namespace mirava
