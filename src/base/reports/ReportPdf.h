#pragma once

#include "reports/PreparedReport.h"

#include <QString>

namespace mirava {

// Writes prepared pages into a PDF file with the fonts embedded, so Turkish letters print and
// search the same on every computer.
class ReportPdf {
public:
    // Throws MiravaError when the file cannot be written.
    static void write(const PreparedReport& report, const QString& path, const QString& title = {});
};

} // namespace mirava
