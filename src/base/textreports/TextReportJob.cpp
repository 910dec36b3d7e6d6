/*
 * Builds a job by resolving the layout's path, letting TextReportRoute pick the device (which may
 * rewrite `kind`), and running the layout only when that device takes text. An edit or a skipped
 * route returns with empty output; a run that does not complete sets the device to None, so
 * nothing is sent.
 */
#include "textreports/TextReportJob.h"

#include "reports/ReportDataset.h"
#include "textreports/TextReportContext.h"

#include <QDir>

namespace mirava {

TextReportJob TextReportJob::prepare(const TextReportContext& context, const QString& layoutFolder,
                                     const ReportDataset* header, std::shared_ptr<ReportDataset> lines,
                                     int& kind, int formsOutput) {
    TextReportJob job;
    job.layoutPath = QDir(layoutFolder).filePath(context.layoutName);
    job.device = TextReportRoute::choose(context.layoutName, kind, formsOutput);
    if (job.device == TextReportDevice::EditLayout || TextReportRoute::skipsText(context.layoutName, kind))
        return job;
    job.output = TextLayoutRun(context).run(TextLayoutRun::load(job.layoutPath), header, std::move(lines));
    if (!job.output.completed)
        job.device = TextReportDevice::None;
    return job;
}

} // namespace mirava
