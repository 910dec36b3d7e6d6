/*
 * Draws the prepared items of a page in order. Each item gets its fill, then its text, picture,
 * line or rectangle, then its frame on top. Geometry arrives in millimetres and is multiplied by
 * the device's dots per millimetre. Pen widths arrive in points and are converted through
 * millimetres to dots.
 */
#include "reports/ReportPainter.h"

#include "reports/ReportTextMeasure.h"

#include <QPaintDevice>
#include <QPainter>

namespace mirava {

namespace {

QPen penOf(double widthPoints, const QColor& colour, double dotsPerMm) {
    QPen pen(colour);
    // Points to dots: at 600 dpi, a 0.25 pt line is 0.25 × 25.4 / 72 ≈ 0.088 mm, and times about
    // 23.6 dots per mm that is about 2.08 dots. A negative width becomes 0.
    pen.setWidthF(qMax(0.0, widthPoints) * 25.4 / 72.0 * dotsPerMm);
    // Flat caps end each stroke exactly at its end point, so frame sides do not overshoot the
    // corners.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void drawFrame(QPainter& painter, const ReportObject& object, const QRectF& rect, double dotsPerMm) {
    const int sides = object.frame.sides;
    if (!sides)
        return;
    painter.setPen(penOf(object.frame.width, object.frame.colour, dotsPerMm));
    if (sides & ReportFrame::Left)
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    if (sides & ReportFrame::Top)
        painter.drawLine(rect.topLeft(), rect.topRight());
    if (sides & ReportFrame::Right)
        painter.drawLine(rect.topRight(), rect.bottomRight());
    if (sides & ReportFrame::Bottom)
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
}

} // namespace

void ReportPainter::paint(QPainter& painter, const PreparedPage& page) {
    // Only the horizontal resolution is read, and it scales both axes.
    const double dotsPerMm = painter.device()->logicalDpiX() / 25.4;
    const auto scaled = [dotsPerMm](const QRectF& mm) {
        return QRectF(mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm,
                      mm.height() * dotsPerMm);
    };
    // This is null until the first text is drawn, which forces the first setFont.
    const ReportObject* fontOwner = nullptr;
    for (const PreparedItem& item : page.items) {
        const ReportObject& object = *item.object;
        const QRectF rect = scaled(item.rect);
        // Lines never get a fill, even when one is set, because their geometry describes a
        // diagonal rather than an area.
        if (object.fill.isValid() && object.kind != ReportObject::Kind::Line)
            painter.fillRect(rect, object.fill);
        switch (object.kind) {
        case ReportObject::Kind::Text: {
            if (!item.text.isEmpty()) {
                // Rows repeat the same objects: the font is set again only when the object changes.
                if (fontOwner == nullptr || fontOwner->font.family != object.font.family ||
                    fontOwner->font.size != object.font.size || fontOwner->font.bold != object.font.bold ||
                    fontOwner->font.italic != object.font.italic ||
                    fontOwner->font.underline != object.font.underline) {
                    painter.setFont(ReportTextMeasure::fontOf(object.font));
                    fontOwner = &object;
                }
                painter.setPen(object.textColour);
                // The text is inset by the padding on every side; the padding is in millimetres,
                // scaled like the rest.
                const QRectF inner =
                    rect.adjusted(kReportTextPaddingX * dotsPerMm, kReportTextPaddingY * dotsPerMm,
                                  -kReportTextPaddingX * dotsPerMm, -kReportTextPaddingY * dotsPerMm);
                painter.drawText(inner, ReportTextMeasure::flagsOf(object), item.text);
            }
            break;
        }
        case ReportObject::Kind::Picture:
            if (!item.picture.isNull()) {
                QRectF target = rect;
                if (object.keepAspect) {
                    // keepAspect fits the picture inside the rect and centres it. For example, a
                    // 200×100 image in a 50×50 rect is drawn 50×25, starting 12.5 down from the
                    // top.
                    const QSizeF size = QSizeF(item.picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
                    target = QRectF(rect.topLeft(), size);
                    target.moveCenter(rect.center());
                }
                painter.drawImage(target, item.picture);
            }
            break;
        case ReportObject::Kind::Line:
            painter.setPen(penOf(object.lineWidth, object.lineColour, dotsPerMm));
            painter.drawLine(rect.topLeft(), rect.bottomRight());
            break;
        case ReportObject::Kind::Rectangle:
            painter.setPen(penOf(object.lineWidth, object.lineColour, dotsPerMm));
            // NoBrush keeps the rectangle open; any fill was painted above, before the switch.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
            break;
        }
        // The frame is drawn last for every kind, so it lies over fills and pictures.
        drawFrame(painter, object, rect, dotsPerMm);
    }
}

} // namespace mirava
