#include "reports/ReportChooser.h"

#include "reports/ReportRun.h"
#include "reports/ReportRunner.h"
#include "reports/ReportTemplateFile.h"

#include <QDir>

namespace mirava {

ReportChooser::ReportChooser(TFSDM& dm, QString folder, std::function<ReportData()> data)
    : m_dm(dm), m_folder(std::move(folder)), m_data(std::move(data)) {}

int ReportChooser::run(const QString& file, ReportQuestion::Answer how, const QString& printer) {
    const QString path = QDir(m_folder).filePath(file);
    const QVector<int> rows = selectedRows.isEmpty() ? QVector<int>{-1} : selectedRows;
    int made = 0;
    for (int row : rows) {
        if (row >= 0 && moveTo)
            moveTo(row);
        ReportRunner runner(m_dm);
        runner.caller = caller;
        runner.caller.extraLogoNames = {QStringLiteral("LOGO")};
        runner.pinnedPrinter = printer;
        ReportData data = m_data();
        runner.addBranchList(data);
        runner.deliver(runner.prepare(ReportTemplateFile::load(path), std::move(data)), how);
        ++made;
    }
    return made;
}

} // namespace mirava
