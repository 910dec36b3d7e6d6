/*
 * Implements the ReportOutput operations with Qt windows. Preview and designer windows are created
 * over the widget the owner function returns, or as top-level windows when there is none, and each
 * deletes itself when closed. Printing is delegated to PreparedReportPrinter with the same owner
 * as dialog parent.
 */
#include "reports/GuiReportOutput.h"

#include "datamodule/Messages.h"
#include "foundation/MiravaError.h"
#include "reports/PreparedReportPrinter.h"
#include "reports/ReportDesigner.h"
#include "reports/ReportPreview.h"

namespace mirava {

GuiReportOutput::GuiReportOutput(std::function<QWidget*()> owner) : m_owner(std::move(owner)) {}

void GuiReportOutput::preview(const PreparedReport& report, const PreviewOptions& options) {
    auto* window = new ReportPreview(report, options, owner());
    // The window frees itself when the user closes it, so no one has to keep the pointer.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

bool GuiReportOutput::print(const PreparedReport& report, const QString& printerName) {
    return PreparedReportPrinter::print(report, printerName, owner());
}

void GuiReportOutput::design(const QString& templatePath, const ReportData& data) {
    try {
        auto* window = new ReportDesigner(templatePath, data, owner());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    } catch (const MiravaError& error) {
        ShowError(error.text());
    }
}

} // namespace mirava
