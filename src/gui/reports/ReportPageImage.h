#pragma once

#include "reports/PreparedReport.h"

#include <QImage>

namespace mirava {

// A prepared page drawn on a white image at the given resolution. The image carries that
// resolution, so the painter sizes fonts in points exactly as on paper.
class ReportPageImage {
public:
    static QImage render(const PreparedPage& page, double dotsPerMm);
};

} // namespace mirava
