#pragma once

#include "reports/PreparedReport.h"

#include <QString>

class QPrinter;
class QWidget;

namespace mirava {

// Prints prepared pages. Every page takes its own paper size and orientation, so a report mixing
// portrait and landscape pages prints each the way it was laid out.
class PreparedReportPrinter {
public:
    // On the named printer without asking; with no name the printer dialog asks first. False when
    // the user cancelled, the printer is unknown or it refused the job.
    static bool print(const PreparedReport& report, const QString& printerName, QWidget* parent = nullptr);
    // On a printer already set up; honours the page range chosen in the printer dialog.
    static bool print(const PreparedReport& report, QPrinter& printer);
};

} // namespace mirava
