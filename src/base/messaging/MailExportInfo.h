#pragma once

#include <QString>
#include <QTime>

namespace mirava {

class TFSDM;

// What a prepared report needs to be mailed, beside what the script of its template set.
struct MailExportSource {
    QString reportName;     // the current report, for the subject
    QString firstEmail;     // the EMAIL field of the first dataset, empty when it has none
    QString secondEmail;    // the same of the second dataset
    QString defaultAddress; // the caller's fallback address
};

// The mail export of a prepared report: what a template's script set with SetMailExportInfo
// (recipient, subject, sender address, sender name; "." leaves a value unset) and the rules that
// fill in what it left unset. There is no desktop mail program to hand the mail to, so the exported
// file is sent with the program's own sender, the only way that carries it along.
class MailExportInfo {
public:
    static inline const QString kUnset = QStringLiteral(".");

    void SetMailExportInfo(const QString& recipient, const QString& subject, const QString& senderAddress,
                           const QString& senderName);
    void setBody(const QString& body) { m_body = body; }

    // The script's address; else the first dataset's, the second's, the caller's; else empty.
    QString recipient(const MailExportSource& source) const;
    // The script's subject; else `standardSubject` ("Standart Konu Bilgisi") when set; else
    // "Mirava <report> Çıktısı".
    QString subject(const QString& reportName, const QString& standardSubject) const;
    QString body() const;
    QString senderAddress() const;
    QString senderName() const;

    // "EXPORT/<report file>_<time with ':' as '_'>.pdf" in the data folder: where the prepared
    // report is exported to be mailed.
    static QString exportFilePath(const TFSDM& dm, const QString& reportFileName, const QTime& now);

    // Sends `exportedFile` as the prepared report with SendMail, raising its failure when
    // `raiseErrors` is set (shown otherwise), and forgets what the script set once the mail is sent.
    bool send(TFSDM& dm, const MailExportSource& source, const QString& exportedFile, bool raiseErrors);
    void reset();

private:
    static QString setOrEmpty(const QString& value);

    QString m_recipient = kUnset;
    QString m_subject = kUnset;
    QString m_senderAddress = kUnset;
    QString m_senderName = kUnset;
    QString m_body = kUnset;
};

} // namespace mirava
