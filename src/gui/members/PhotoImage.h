#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>

namespace mirava {

// How a picture becomes a member photo: the selected part of a camera frame (or the whole frame) and
// the JPEG the photo store keeps.
class PhotoImage {
public:
    // The part of a frame of `frame` size that `selection` (frame pixels, drawn in any direction)
    // takes, clipped to the frame; the whole frame when nothing of it is selected.
    static QRect cropArea(const QSize& frame, const QRect& selection);
    static QImage cropped(const QImage& frame, const QRect& selection);
    // The JPEG of a picture; transparent parts become white, as on paper. Empty for a null picture.
    static QByteArray jpeg(const QImage& picture, int quality = 90);
    // The photo of a frame: the JPEG of its selected part.
    static QByteArray photoOf(const QImage& frame, const QRect& selection);
};

} // namespace mirava
