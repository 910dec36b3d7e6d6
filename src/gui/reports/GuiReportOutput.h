#pragma once

#include "reports/ReportOutput.h"

#include <functional>

class QWidget;

namespace mirava {

// The program's report windows: the preview, the printer and the designer. They open as windows of
// their own over the window the owner function gives, and close with it.
class GuiReportOutput : public ReportOutput {
public:
    explicit GuiReportOutput(std::function<QWidget*()> owner = {});

    void preview(const PreparedReport& report, const PreviewOptions& options) override;
    bool print(const PreparedReport& report, const QString& printerName) override;
    void design(const QString& templatePath, const ReportData& data) override;

private:
    QWidget* owner() const { return m_owner ? m_owner() : nullptr; }

    std::function<QWidget*()> m_owner;
};

} // namespace mirava
