#pragma once

#include "reports/ReportOutput.h"

#include <QStringList>

namespace mirava::test {

// The program's report windows replaced by a record of what reached them: each preview and print
// as the texts of its pages, and each template opened in the designer.
class RecordingReportOutput : public ReportOutput {
public:
    RecordingReportOutput() { setCurrent(this); }
    ~RecordingReportOutput() override { setCurrent(nullptr); }

    void preview(const PreparedReport& report, const PreviewOptions& options) override;
    bool print(const PreparedReport& report, const QString& printerName) override;
    void design(const QString& templatePath, const ReportData& data) override;

    QStringList previews; // one entry per report: its texts joined by "|"
    QStringList prints;
    QStringList printers;
    QStringList designed;
    bool lastEditable = false;

    static QString textOf(const PreparedReport& report);
};

} // namespace mirava::test
