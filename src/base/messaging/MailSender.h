#pragma once

#include "messaging/MailMessage.h"
#include "messaging/MailServerSettings.h"

#include <QString>
#include <functional>

namespace mirava {

// The program's own SMTP sender. One sender keeps its connection to the server between mails and
// opens a new one for the first mail, after a failure, and whenever the mail's sequence number
// starts a new round of "Mail Server Max Mail Sayısı" mails (number modulo the count is 1), so a
// server that limits mails per connection never refuses a long run. Blocks for the transfer; not
// to be shared between threads.
class MailSender {
public:
    using Progress = std::function<void(const QString& text)>;

    explicit MailSender(MailServerSettings settings, Progress progress = {});
    ~MailSender();
    MailSender(const MailSender&) = delete;
    MailSender& operator=(const MailSender&) = delete;

    // Throws MiravaError with failureText(reason) when the mail cannot be sent.
    void send(const MailMessage& message, int sequence);

    const MailServerSettings& settings() const { return m_settings; }
    bool newConnectionDue(int sequence) const;

    static QString failureText(const QString& reason);

private:
    struct Transfer;

    // What stays the same for every mail of this sender: server, encryption, login, time-outs.
    void configureConnection();
    void report(const QString& text) const;
    [[noreturn]] void fail(const QString& reason);
    // The reason a message cannot go out before the server is asked; empty when it can.
    QString problemOf(const MailMessage& message) const;

    MailServerSettings m_settings;
    Progress m_progress;
    void* m_curl = nullptr;
    bool m_connected = false;
};

} // namespace mirava
