/*
 * Keeps a report's template, data and environment together with the layout that prepared them, so
 * the same script can later run OnAfterPrint.
 */
#include "reports/ReportRun.h"

#include "datamodule/Messages.h"
#include "foundation/MiravaError.h"

namespace mirava {

ReportRun::ReportRun(ReportTemplate report, ReportData data, ReportEnvironment environment)
    : m_report(std::move(report)), m_data(std::move(data)), m_env(std::move(environment)) {}

void ReportRun::prepare() {
    m_layout = std::make_unique<ReportLayout>(m_report, m_data, m_env);
    m_prepared = m_layout->prepare();
}

void ReportRun::afterPrint() {
    // Before prepare() there is no layout and no script, so nothing runs.
    if (!m_layout)
        return;
    try {
        m_layout->expressions().callFunction(QStringLiteral("OnAfterPrint"));
    } catch (const MiravaError& e) {
        // A script error is shown to the user and swallowed.
        ShowError(e.text());
    }
}

} // namespace mirava
