/*
 * Records each preview and print as one string of the report's non-empty item texts joined by "|",
 * page after page; prints also keep the printer name and always report success.
 */
#include "support/RecordingReportOutput.h"

namespace mirava::test {

// Items "A", "" and "B" on page one and "C" on page two give "A|B|C".
QString RecordingReportOutput::textOf(const PreparedReport& report) {
    QStringList texts;
    for (const PreparedPage& page : report.pages)
        for (const PreparedItem& item : page.items)
            if (!item.text.isEmpty())
                texts.append(item.text);
    return texts.join('|');
}

void RecordingReportOutput::preview(const PreparedReport& report, const PreviewOptions& options) {
    previews.append(textOf(report));
    lastEditable = options.editable;
}

bool RecordingReportOutput::print(const PreparedReport& report, const QString& printerName) {
    prints.append(textOf(report));
    printers.append(printerName);
    return true;
}

void RecordingReportOutput::design(const QString& templatePath, const ReportData&) {
    designed.append(templatePath);
}

} // namespace mirava::test
