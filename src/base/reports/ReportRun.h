#pragma once

#include "reports/PreparedReport.h"
#include "reports/ReportDataset.h"
#include "reports/ReportEnvironment.h"
#include "reports/ReportLayout.h"

#include <memory>

namespace mirava {

// One prepared report with everything it was made from. A preview window keeps it alive, so the
// template's script can still answer "OnAfterPrint" when the user prints from the preview later.
class ReportRun {
public:
    ReportRun(ReportTemplate report, ReportData data, ReportEnvironment environment);

    // Lays the report out; throws MiravaError when an expression fails.
    void prepare();
    const PreparedReport& prepared() const { return m_prepared; }
    PreparedReport& prepared() { return m_prepared; }
    const ReportTemplate& report() const { return m_report; }
    const ReportData& data() const { return m_data; }
    ReportEnvironment& environment() { return m_env; }
    // Runs the template's "OnAfterPrint"; an error in it is reported, never thrown.
    void afterPrint();

private:
    ReportTemplate m_report;
    ReportData m_data;
    ReportEnvironment m_env;
    std::unique_ptr<ReportLayout> m_layout;
    PreparedReport m_prepared;
};

} // namespace mirava
