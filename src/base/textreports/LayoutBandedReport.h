#pragma once

#include "reports/PreparedReport.h"
#include "reports/ReportTemplate.h"
#include "textreports/LayoutReportColumns.h"

#include <QString>
#include <memory>

namespace mirava {

class ReportDataset;
class ReportRun;
class TFSDM;
struct TextReportContext;

// The banded report a text layout gives ("Ekran II"): the skeleton template "Sablon.FR3" with a
// column for every slot of the layout's bands, grouped on its group column and totalled where the
// layout totals. The built template is kept as "<definition>.FR3" when there is none yet, as a
// start for a designed report of its own.
class LayoutBandedReport {
public:
    // The report over `data` (as "frDB"). Throws MiravaError "<path> Form Dosyasi Bulunamadi" when
    // the layout cannot be read; a template that cannot be kept is reported and the report goes on.
    static PreparedReport build(TFSDM& dm, const TextReportContext& context, const QString& layoutPath,
                                const QString& definitionName, std::shared_ptr<ReportDataset> data);
    // Builds the report and shows it in the preview; with no preview window it is written to
    // `pdfPath` when one is given. Returns the prepared pages either way.
    static PreparedReport run(TFSDM& dm, const TextReportContext& context, const QString& layoutPath,
                              const QString& definitionName, std::shared_ptr<ReportDataset> data,
                              const QString& pdfPath = {});

    // The skeleton with the columns put in, for a page `landscape` or not as their width asks.
    static ReportTemplate fromColumns(ReportTemplate skeleton, const QList<LayoutReportColumn>& columns,
                                      const ReportDataset* data);

private:
    static std::shared_ptr<ReportRun> prepare(TFSDM& dm, const TextReportContext& context,
                                              const QString& layoutPath, const QString& definitionName,
                                              std::shared_ptr<ReportDataset> data);
};

} // namespace mirava
