#pragma once

#include "reports/PreparedReport.h"

class QPainter;

namespace mirava {

// Draws prepared pages. The preview, the printer and PDF files all draw through here, so what the
// user sees is what is printed. The painter's device decides the size: fonts are in points, and
// everything else is scaled from millimetres by the device's resolution.
class ReportPainter {
public:
    // Draws the page with its top-left corner at the painter's origin.
    static void paint(QPainter& painter, const PreparedPage& page);
};

} // namespace mirava
