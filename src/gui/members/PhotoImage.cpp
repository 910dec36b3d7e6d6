/*
 * Turns a camera frame into a member photo: cropArea clips a selection to the frame, cropped
 * copies that part, and jpeg paints the result onto white and encodes it. photoOf chains the two
 * steps, so a null frame gives an empty image and then an empty byte array.
 */
#include "members/PhotoImage.h"

#include <QBuffer>
#include <QPainter>

namespace mirava {

QRect PhotoImage::cropArea(const QSize& frame, const QRect& selection) {
    const QRect whole(QPoint(0, 0), frame);
    // normalized() flips a rectangle dragged up or left to a positive size before clipping; e.g.
    // frame 640x480 and selection at (600,400) sized 100x100 give 40x80 at (600,400).
    const QRect area = selection.normalized() & whole;
    return area.isEmpty() ? whole : area;
}

QImage PhotoImage::cropped(const QImage& frame, const QRect& selection) {
    if (frame.isNull())
        return {};
    return frame.copy(cropArea(frame.size(), selection));
}

QByteArray PhotoImage::jpeg(const QImage& picture, int quality) {
    if (picture.isNull())
        return {};
    // JPEG has no alpha, so the picture is drawn over an opaque white canvas first.
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!opaque.save(&buffer, "JPG", quality))
        return {};
    return bytes;
}

QByteArray PhotoImage::photoOf(const QImage& frame, const QRect& selection) {
    return jpeg(cropped(frame, selection));
}

} // namespace mirava
