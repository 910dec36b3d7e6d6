#pragma once

#include "reports/PreparedReport.h"
#include "reports/ReportDataset.h"

#include <QString>
#include <functional>

namespace mirava {

// Where prepared reports go to be seen, printed and designed. The program installs its windows
// here; a headless run has none and writes files instead.
class ReportOutput {
public:
    struct PreviewOptions {
        // "FR Rapor Görüntüleri Değiştirilebilsin": the user may change the texts of prepared pages.
        bool editable = false;
        QString title;
        // Called after the report was printed from the preview (the template's OnAfterPrint).
        std::function<void()> afterPrint;
    };

    virtual ~ReportOutput() = default;
    virtual void preview(const PreparedReport& report, const PreviewOptions& options) = 0;
    // Prints on the named printer without asking; with no name the printer dialog asks. False when
    // the user cancelled or the printer refused.
    virtual bool print(const PreparedReport& report, const QString& printerName) = 0;
    // Opens the designer on a template file; the datasets give the designer its field list.
    virtual void design(const QString& templatePath, const ReportData& data) = 0;

    // The output of this run; null when there is no window.
    static ReportOutput* current();
    static void setCurrent(ReportOutput* output);
};

} // namespace mirava
