#pragma once

#include "textreports/TextLayoutRun.h"
#include "textreports/TextReportRoute.h"

#include <QString>
#include <memory>

namespace mirava {

class ReportDataset;
struct TextReportContext;

// A text report made ready for its device: where it goes under the current output kind and, when
// that device takes text, the lines of the layout over the datasets.
struct TextReportJob {
    TextReportDevice device = TextReportDevice::None;
    QString layoutPath;
    TextReportOutput output;

    // The layout is read from `layoutFolder`; `kind` is the program's current output kind, which a
    // record layout changes to the text screen. Throws MiravaError when the layout is missing.
    static TextReportJob prepare(const TextReportContext& context, const QString& layoutFolder,
                                 const ReportDataset* header, std::shared_ptr<ReportDataset> lines, int& kind,
                                 int formsOutput);
};

} // namespace mirava
