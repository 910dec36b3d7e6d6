/*
 * Turns a prepared report run into a PDF in the export folder and mails it as an attachment.
 * mailExport takes recipient, subject and sender from the run's environment and the EMAIL fields
 * of frDB and frDB2, and clears those settings once the mail went out. send, used by the other two
 * mailers, mails the same PDF to given addresses with a subject built from the template's file
 * name.
 */
#include "reports/ReportMailing.h"

#include "datamodule/TFSDM.h"
#include "messaging/MailExportInfo.h"
#include "messaging/SendMail.h"
#include "reports/ReportPdf.h"
#include "reports/ReportRun.h"

#include <QFileInfo>
#include <QTime>

namespace mirava {

namespace {

// The template's file name without folder or last extension, used as the PDF title and in the
// subject: "F401.fr3" gives "F401".
QString reportName(const ReportRun& run) {
    return QFileInfo(run.report().fileName).completeBaseName();
}

} // namespace

QString ReportMailing::emailOf(const ReportData& data, const QString& dataset) {
    const ReportDataset* rows = data.find(dataset);
    if (!rows)
        return {};
    // A missing EMAIL column gives -1, and a current row at or past the row count (an empty
    // dataset) gives an empty address rather than a read out of range.
    const int column = rows->fieldIndex(QStringLiteral("EMAIL"));
    const int row = rows->currentRow();
    return column < 0 || row >= rows->rowCount() ? QString() : rows->value(row, column).toString().trimmed();
}

QString ReportMailing::exportPdf(const ReportRun& run) {
    const QString path = MailExportInfo::exportFilePath(m_dm, QFileInfo(run.report().fileName).fileName(),
                                                        QTime::currentTime());
    ReportPdf::write(run.prepared(), path, reportName(run));
    return path;
}

bool ReportMailing::mailExport(ReportRun& run, bool raiseErrors) {
    ReportEnvironment& env = run.environment();
    MailExportInfo info;
    info.SetMailExportInfo(env.mailRecipient, env.mailSubject, env.mailSender, env.mailSenderName);
    MailExportSource source;
    source.reportName = reportName(run);
    source.firstEmail = emailOf(run.data(), QStringLiteral("frDB"));
    source.secondEmail = emailOf(run.data(), QStringLiteral("frDB2"));
    const bool sent = info.send(m_dm, source, exportPdf(run), raiseErrors);
    // The settings are reset to kUnset only after a successful send, so a failed mail keeps them
    // for another try with the same run.
    if (sent) {
        env.mailRecipient = env.mailSubject = env.mailSender = env.mailSenderName = MailExportInfo::kUnset;
    }
    return sent;
}

bool ReportMailing::send(ReportRun& run, const QString& recipients, bool raiseErrors, QString* exported) {
    // The PDF is written before sending, so the caller gets the file path even when the mail
    // fails.
    const QString file = exportPdf(run);
    if (exported)
        *exported = file;
    return SendMail(recipients, QStringLiteral("Mirava ") + reportName(run) + QStringLiteral(" Çıktısı"), {},
                    {}, raiseErrors, 1, file);
}

bool ReportMailing::mailToFirstDataset(ReportRun& run, bool raiseErrors) {
    return send(run, emailOf(run.data(), QStringLiteral("frDB")), raiseErrors);
}

QString ReportMailing::mailTo(ReportRun& run, const QString& recipients) {
    QString file;
    send(run, recipients, true, &file);
    return file;
}

} // namespace mirava
