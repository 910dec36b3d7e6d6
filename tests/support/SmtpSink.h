#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace mirava::test {

// A real SMTP server for the mail tests: Debian's aiosmtpd on 127.0.0.1 and a free port, started by
// the constructor and stopped by the destructor. Every message it takes is decoded by Python's own
// mail parser and kept as one JSON object: peerPort (the client's port, one per connection),
// mailFrom, rcptTos, from, to, subject, contentType, bodyType, body and attachments (filename, type,
// base64 data). With a user it asks for a login and refuses any other.
class SmtpSink {
public:
    explicit SmtpSink(const QString& user = {}, const QString& password = {});
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    // 0 when the server did not start; `failure` says why.
    quint16 port() const { return m_port; }
    // Points the current desk's mail settings at this server (no encryption; the password typed in
    // the clear, as a desk enters it). False when the sink did not start or a setting was not kept.
    bool configureDesk(const QString& user = {}, const QString& password = {}) const;
    const QString& failure() const { return m_failure; }
    // Every message taken so far, in the order they arrived.
    QList<QJsonObject> messages() const;

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_failure;
};

} // namespace mirava::test
