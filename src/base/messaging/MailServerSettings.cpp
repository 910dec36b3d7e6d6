/*
 * Reads the mail server parameters from two parameter sections of the data module into a
 * MailServerSettings. Each value is trimmed, and the known default is passed to ReadParam. The TLS
 * mode is chosen from three switches and the port, and url() builds the address that MailSender
 * connects to. The sealed password is read first, so a password that cannot be opened stops the
 * read before anything else is looked at.
 */
#include "messaging/MailServerSettings.h"

#include "datamodule/SealedParam.h"
#include "datamodule/TFSDM.h"
#include "foundation/KnownParams.h"

#include <QUrl>

namespace mirava {

namespace {

const QString kMailServerSection = QStringLiteral("MailServer");
const QString kReportMailSection = QStringLiteral("Rapor Mail");
constexpr int kImplicitTlsPort = 465;
constexpr int kSubmissionPort = 587;

QString readMailParam(TFSDM& dm, const QString& section, const QString& key) {
    return dm.params().ReadParam(section, key, KnownParams::defaultOrEmpty(section, key)).trimmed();
}

// A number the parameter list holds, or the known default when it is not one.
int readMailNumber(TFSDM& dm, const QString& section, const QString& key) {
    bool ok = false;
    const int value = readMailParam(dm, section, key).toInt(&ok);
    // A text such as "" or "abc" fails toInt, so the known default is converted instead; a
    // non-numeric default yields 0.
    return ok ? value : KnownParams::defaultOrEmpty(section, key).toInt();
}

} // namespace

std::optional<MailServerSettings> MailServerSettings::read(TFSDM& dm, QString* error) {
    const std::optional<QString> password =
        SealedParam::read(dm, kMailServerSection, "Mail Server Password", error);
    if (!password)
        return std::nullopt;
    MailServerSettings s;
    s.host = readMailParam(dm, kMailServerSection, "Mail Server Host");
    s.port = readMailNumber(dm, kMailServerSection, "Mail Server Port");
    s.userName = readMailParam(dm, kMailServerSection, "Mail Server UserName");
    s.password = *password;
    s.senderAddress = readMailParam(dm, kMailServerSection, "Standart GÖnderen Email Adresi");
    s.senderName = readMailParam(dm, kMailServerSection, "Standart GÖnderen Adı");
    s.maxPerConnection = readMailNumber(dm, kMailServerSection, "Mail Server Max Mail Sayısı");
    // The SSL and TLS switches come from the "Rapor Mail" section, while host, port, login and
    // sender come from "MailServer".
    s.tls = tlsMode(
        readMailParam(dm, kReportMailSection, "Mail Server SSL Aktif") == QLatin1String("1"),
        readMailParam(dm, kReportMailSection, "TLS Kullan") == QLatin1String("1"),
        readMailNumber(dm, kReportMailSection,
                       "SSL Turu (0=utNoTLSSupport,1=utUseImplicitTLS,2=utUseRequireTLS,3=utUseExplicitTLS)"),
        s.port);
    return s;
}

MailTls MailServerSettings::tlsMode(bool sslActive, bool useTls, int sslType, int port) {
    if (!sslActive)
        return MailTls::None;
    if (useTls) {
        switch (sslType) {
        case 0:
            return MailTls::None;
        case 1:
            return MailTls::Implicit;
        case 2:
            return MailTls::Required;
        case 3:
            return MailTls::Explicit;
        default:
            break;
        }
    }
    // An encrypted connection without a chosen mode: the port says which one the server speaks.
    if (port == kImplicitTlsPort)
        return MailTls::Implicit;
    // Example: with SSL active and no usable mode, port 465 gives Implicit (handled above), port
    // 587 gives Explicit and port 25 gives Required.
    return port == kSubmissionPort ? MailTls::Explicit : MailTls::Required;
}

QString MailServerSettings::url() const {
    QUrl url;
    url.setScheme(tls == MailTls::Implicit ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(host, QUrl::StrictMode);
    url.setPort(port);
    // The host is checked after StrictMode parsing, and the port range is checked on the int; an
    // empty result makes MailSender refuse the mail, naming host and port.
    if (host.isEmpty() || !url.isValid() || url.host().isEmpty() || port <= 0 || port > 65535)
        return {};
    return url.toString(QUrl::FullyEncoded);
}

} // namespace mirava
