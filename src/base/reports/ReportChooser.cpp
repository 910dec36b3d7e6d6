/*
 * Runs the chosen template through a fresh ReportRunner once per selected row, moving the screen's
 * list first and reading its datasets again, then delivers or mails each prepared report.
 */
#include "reports/ReportChooser.h"

#include "datamodule/ParamStore.h"
#include "datamodule/TFSDM.h"
#include "reports/ReportMailing.h"
#include "reports/ReportRun.h"
#include "reports/ReportRunner.h"
#include "reports/ReportTemplateFile.h"

#include <QDir>

namespace mirava {

ReportChooser::ReportChooser(TFSDM& dm, QString folder, std::function<ReportData()> data)
    : m_dm(dm), m_folder(std::move(folder)), m_data(std::move(data)) {}

int ReportChooser::run(const QString& file, ReportQuestion::Answer how, const QString& printer) {
    const QString path = QDir(m_folder).filePath(file);
    // No selection becomes the single row -1, which runs once without moving the list.
    const QVector<int> rows = selectedRows.isEmpty() ? QVector<int>{-1} : selectedRows;
    // When "Standart Bir Mail Programi Kullaniliyor" is "1", which is also its default, mailing
    // goes through the runner's own delivery; otherwise the prepared run is handed to
    // ReportMailing::mailToFirstDataset.
    const bool mailedByExport =
        m_dm.params().ReadParam(QStringLiteral("Fast Report Mail"),
                                QStringLiteral("Standart Bir Mail Programi Kullaniliyor"),
                                QStringLiteral("1")) == QLatin1String("1");
    int made = 0;
    for (int row : rows) {
        if (row >= 0 && moveTo)
            moveTo(row);
        ReportRunner runner(m_dm);
        runner.caller = caller;
        // Each runner gets the caller's settings with its logo names replaced by "LOGO" alone.
        runner.caller.extraLogoNames = {QStringLiteral("LOGO")};
        runner.pinnedPrinter = printer;
        ReportData data = m_data();
        runner.addBranchList(data);
        // The template is loaded again for every row, and the data was read after moveTo, so each
        // report stands on its own row.
        const auto run = runner.prepare(ReportTemplateFile::load(path), std::move(data));
        if (how == ReportQuestion::Answer::Mail && !mailedByExport)
            ReportMailing(m_dm).mailToFirstDataset(*run, false);
        else
            runner.deliver(run, how);
        ++made;
    }
    return made;
}

} // namespace mirava
