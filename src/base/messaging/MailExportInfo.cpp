/*
 * Holds the mail fields that a report template's script set, with "." marking a field as unset,
 * and resolves each field at send time. The fallbacks are the dataset emails, the stored standard
 * subject and fixed texts. send builds a MailMessage from these fields and hands it to SendMail.
 * Only when the mail goes out does it clear the script's values through reset, so the next report
 * starts unset.
 */
#include "messaging/MailExportInfo.h"

#include "datamodule/TFSDM.h"
#include "foundation/KnownParams.h"
#include "messaging/MailMessage.h"
#include "messaging/SendMail.h"

#include <QFileInfo>

namespace mirava {

void MailExportInfo::SetMailExportInfo(const QString& recipient, const QString& subject,
                                       const QString& senderAddress, const QString& senderName) {
    m_recipient = recipient;
    m_subject = subject;
    m_senderAddress = senderAddress;
    m_senderName = senderName;
}

QString MailExportInfo::setOrEmpty(const QString& value) {
    // The unset marker becomes an empty string, and MailSender replaces an empty sender address
    // with the settings' own address.
    return value == kUnset ? QString() : value;
}

QString MailExportInfo::recipient(const MailExportSource& source) const {
    for (const QString& candidate :
         {setOrEmpty(m_recipient), source.firstEmail, source.secondEmail, source.defaultAddress}) {
        // Blank or whitespace-only candidates are skipped, and the chosen candidate is returned
        // trimmed.
        if (!candidate.trimmed().isEmpty())
            return candidate.trimmed();
    }
    return {};
}

QString MailExportInfo::subject(const QString& reportName, const QString& standardSubject) const {
    if (m_subject != kUnset)
        return m_subject;
    if (!standardSubject.isEmpty())
        return standardSubject;
    return QStringLiteral("Mirava ") + reportName + QStringLiteral(" Çıktısı");
}

QString MailExportInfo::body() const {
    return setOrEmpty(m_body);
}

QString MailExportInfo::senderAddress() const {
    return setOrEmpty(m_senderAddress);
}

QString MailExportInfo::senderName() const {
    return setOrEmpty(m_senderName);
}

QString MailExportInfo::exportFilePath(const TFSDM& dm, const QString& reportFileName, const QTime& now) {
    // Example: report file "reports/Sales" at 14:05:09 gives "Sales_14_05_09.pdf" in the EXPORT
    // subfolder; colons are replaced so they do not appear in the file name.
    return dm.folder().subFolder(QStringLiteral("EXPORT")) + QFileInfo(reportFileName).fileName() +
           QLatin1Char('_') +
           now.toString(QStringLiteral("HH:mm:ss")).replace(QLatin1Char(':'), QLatin1Char('_')) +
           QStringLiteral(".pdf");
}

bool MailExportInfo::send(TFSDM& dm, const MailExportSource& source, const QString& exportedFile,
                          bool raiseErrors) {
    const QString section = QStringLiteral("EMail Export");
    const QString key = QStringLiteral("Standart Konu Bilgisi");
    MailMessage message;
    message.recipients = MailMessage::splitAddresses(recipient(source));
    message.subject = subject(source.reportName,
                              dm.params().ReadParam(section, key, KnownParams::defaultOrEmpty(section, key)));
    message.body = body();
    message.attachment = exportedFile;
    message.senderAddress = senderAddress();
    message.senderName = senderName();
    const bool sent = SendMail(message, raiseErrors);
    if (sent)
        reset();
    return sent;
}

void MailExportInfo::reset() {
    m_recipient = kUnset;
    m_subject = kUnset;
    m_senderAddress = kUnset;
    m_senderName = kUnset;
}

} // namespace mirava
