#pragma once

#include <QString>

namespace mirava {

class ReportData;
class ReportRun;
class TFSDM;

// Mails a prepared report: it is written as a PDF into "EXPORT" and sent, attached, with the
// program's own mail sender.
class ReportMailing {
public:
    explicit ReportMailing(TFSDM& dm) : m_dm(dm) {}

    // The mail export: recipient, subject and sender as the template's script set them, else by the
    // rules of the export (the datasets' EMAIL, "Standart Konu Bilgisi", "Mirava … Çıktısı").
    bool mailExport(ReportRun& run, bool raiseErrors);
    // To the first dataset's EMAIL (empty when it has none), as the report chooser mails when the
    // business does not use the export.
    bool mailToFirstDataset(ReportRun& run, bool raiseErrors);
    // To the given addresses, for scheduled reports: a failure is raised. The exported file.
    QString mailTo(ReportRun& run, const QString& recipients);

    // The EMAIL field of a dataset's current row; empty when there is no such dataset or field.
    static QString emailOf(const ReportData& data, const QString& dataset);

private:
    QString exportPdf(const ReportRun& run);
    bool send(ReportRun& run, const QString& recipients, bool raiseErrors, QString* exported = nullptr);

    TFSDM& m_dm;
};

} // namespace mirava
