#pragma once

#include "textreports/RawTextPages.h"
#include "textreports/TextReportContext.h"

namespace mirava {

class TFSDM;

// A text report's context as this run and workstation give it: the logged-in user, the working
// date, the report titles, the printing settings and the shared report query.
class TextReportSetup {
public:
    static TextReportContext fromDataModule(TFSDM& dm, const QString& layoutName);
    // This workstation's raw printing settings; a page length that is no number means no pages.
    static RawPrintSettings rawPrintSettings(TFSDM& dm);
};

} // namespace mirava
