/*
 * Turns one prepared page into a picture for the screen. The page's size in millimetres times the
 * resolution gives the pixel size, and the shared report painter draws the items on a white image
 * with smoothing turned on.
 */
#include "reports/ReportPageImage.h"

#include "reports/ReportPainter.h"

#include <QPainter>
#include <cmath>

namespace mirava {

QImage ReportPageImage::render(const PreparedPage& page, double dotsPerMm) {
    // Each side is rounded and kept at 1 pixel or more, so a page of zero size still yields a
    // usable image.
    const QSize size(std::max(1, static_cast<int>(std::lround(page.size.width() * dotsPerMm))),
                     std::max(1, static_cast<int>(std::lround(page.size.height() * dotsPerMm))));
    QImage image(size, QImage::Format_RGB32);
    // Dots per millimetre times 1000 gives dots per metre; 3.78 dots/mm gives 3780, about 96 dpi.
    const int dotsPerMetre = static_cast<int>(std::lround(dotsPerMm * 1000));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    ReportPainter::paint(painter, page);
    return image;
}

} // namespace mirava
