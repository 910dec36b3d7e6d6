/*
 * Sends a MailMessage through a MailSender kept for each thread, after reading the server settings
 * from the current data module. Every MiravaError is either rethrown or shown in an error box, in
 * which case the call returns false. The second overload only assembles a message from loose
 * texts. A wait box shows the sender's progress while the send runs.
 */
#include "messaging/SendMail.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "messaging/MailSender.h"

#include <memory>

namespace mirava {

namespace {

// The sender of this thread's run, kept while the data module and its settings stay the same so
// that the connection carries over from one mail to the next.
struct RunningMailSender {
    const TFSDM* dm = nullptr;
    std::unique_ptr<MailSender> sender;
};

MailSender& mailSenderFor(TFSDM& dm, const MailServerSettings& settings) {
    thread_local RunningMailSender running;
    // A new sender, and with it a new connection, is made when the data module or any setting
    // differs. Because whole settings are compared, a changed password also drops the old
    // connection.
    if (!running.sender || running.dm != &dm || !(running.sender->settings() == settings)) {
        running.sender = std::make_unique<MailSender>(settings, [](const QString& text) { ShowWait(text); });
        running.dm = &dm;
    }
    return *running.sender;
}

// Closes the wait box however the mail ends.
struct MailWaitScope {
    MailWaitScope() = default;
    ~MailWaitScope() { HideWait(); }
    MailWaitScope(const MailWaitScope&) = delete;
    MailWaitScope& operator=(const MailWaitScope&) = delete;
};

} // namespace

bool SendMail(const MailMessage& message, bool raiseErrors, int sequence) {
    try {
        TFSDM* dm = TFSDM::current();
        if (!dm)
            throw MiravaError(MailSender::failureText(QStringLiteral("Veri modülü açık değil.")));
        QString error;
        const std::optional<MailServerSettings> settings = MailServerSettings::read(*dm, &error);
        if (!settings)
            throw MiravaError(MailSender::failureText(error));
        // The wait box is scoped only after the settings are read, so failures before this point
        // do not call HideWait.
        const MailWaitScope wait;
        mailSenderFor(*dm, *settings).send(message, sequence);
        return true;
    } catch (const MiravaError& e) {
        if (raiseErrors)
            throw;
        ShowError(e.text());
        return false;
    }
}

bool SendMail(const QString& recipients, const QString& subject, const QString& bodyText,
              const QStringList& bodyLines, bool raiseErrors, int sequence, const QString& attachment,
              bool html) {
    MailMessage message;
    message.recipients = MailMessage::splitAddresses(recipients);
    message.subject = subject;
    // bodyLines, when not empty, take precedence over bodyText and are joined with CRLF.
    message.body = bodyLines.isEmpty() ? bodyText : bodyLines.join(QStringLiteral("\r\n"));
    message.html = html;
    message.attachment = attachment;
    return SendMail(message, raiseErrors, sequence);
}

} // namespace mirava
