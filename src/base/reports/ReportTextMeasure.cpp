/*
 * Measures how tall a report text object must be to show its text. It builds a QFont from the
 * object's report font and turns its alignment and wrap settings into Qt text flags. It then lays
 * the text out on a shared 600 dpi one-pixel image, so sizes in millimetres convert exactly. Fonts
 * are cached in m_fonts by object address, so repeated measurements of the same object reuse one
 * QFont.
 */
#include "reports/ReportTextMeasure.h"

#include "reports/PreparedReport.h"

#include <QFontMetricsF>
#include <QImage>

namespace mirava {

namespace {

constexpr double kDotsPerInch = 600;
// 600 / 25.4 ≈ 23.62 dots per millimetre, the factor that converts object geometry to dots and
// results back.
constexpr double kDotsPerMm = kDotsPerInch / 25.4;

const QImage& referenceDevice() {
    // Built once, on first use, and shared by every measurer.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // QImage stores resolution per metre: 600 / 0.0254 ≈ 23622.05, rounded to 23622.
        // QFontMetricsF scales point sizes by this.
        const int dotsPerMeter = qRound(kDotsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

QFont ReportTextMeasure::fontOf(const ReportFont& font) {
    QFont f(font.family);
    // A size of zero or below falls back to 10 points.
    f.setPointSizeF(font.size > 0 ? font.size : 10);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}

int ReportTextMeasure::flagsOf(const ReportObject& object) {
    int flags = 0;
    switch (object.hAlign) {
    case ReportObject::HAlign::Left:
        flags |= Qt::AlignLeft;
        break;
    case ReportObject::HAlign::Center:
        flags |= Qt::AlignHCenter;
        break;
    case ReportObject::HAlign::Right:
        flags |= Qt::AlignRight;
        break;
    case ReportObject::HAlign::Justify:
        flags |= Qt::AlignJustify;
        break;
    }
    switch (object.vAlign) {
    case ReportObject::VAlign::Top:
        flags |= Qt::AlignTop;
        break;
    case ReportObject::VAlign::Center:
        flags |= Qt::AlignVCenter;
        break;
    case ReportObject::VAlign::Bottom:
        flags |= Qt::AlignBottom;
        break;
    }
    if (object.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

double ReportTextMeasure::height(const ReportObject& object, const QString& text) {
    auto font = m_fonts.find(&object);
    if (font == m_fonts.end())
        font = m_fonts.insert(&object, fontOf(object.font));
    const QFontMetricsF metrics(*font, &referenceDevice());
    // Padding is taken off both sides. An object 50 mm wide lays out in (50 − 2·padding)·23.62
    // dots.
    const double width = (object.geometry.width() - 2 * kReportTextPaddingX) * kDotsPerMm;
    // The 1e7-dot height leaves the layout unbounded, so the full wrapped height comes back. The
    // width is clamped to one dot so padding wider than the object never gives an empty rectangle.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, qMax(1.0, width), 1e7), flagsOf(object), text);
    // Converted back to millimetres, with top and bottom padding added.
    return bounds.height() / kDotsPerMm + 2 * kReportTextPaddingY;
}

} // namespace mirava
