#pragma once

#include <QString>
#include <optional>

namespace mirava {

class TFSDM;

// How the connection to the mail server is protected.
enum class MailTls {
    None,     // plain SMTP
    Implicit, // TLS from the first byte (smtps://)
    Required, // STARTTLS, and no mail without it
    Explicit, // STARTTLS when the server offers it
};

// The mail server the program sends through, as the working parameters describe it.
struct MailServerSettings {
    QString host;
    int port = 587;
    QString userName;
    QString password;
    QString senderAddress;
    QString senderName;
    int maxPerConnection = 25;
    MailTls tls = MailTls::Explicit;

    // nullopt with `error` set when the password cannot be opened on this computer.
    static std::optional<MailServerSettings> read(TFSDM& dm, QString* error);
    // `sslType` is the configured mode (0 none, 1 implicit, 2 required, 3 explicit); any other value
    // lets the port decide: 465 implicit, 587 explicit, other ports required.
    static MailTls tlsMode(bool sslActive, bool useTls, int sslType, int port);

    // "smtp://host:port" or "smtps://host:port"; empty when the host is not a usable host name.
    QString url() const;

    bool operator==(const MailServerSettings&) const = default;
};

} // namespace mirava
