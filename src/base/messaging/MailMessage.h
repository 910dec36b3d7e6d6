#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

// One mail as the sender puts it on the wire.
struct MailMessage {
    QStringList recipients;
    QString subject;
    QString body;
    bool html = false;
    // Attached when the file exists.
    QString attachment;
    // Empty: the sender address and name of the mail-server settings.
    QString senderAddress;
    QString senderName;

    // "a@x.com; b@y.com, c@z.com" as a list, blanks dropped.
    static QStringList splitAddresses(const QString& text);
    // A single address that is safe on the SMTP command line: one "@", no blank, no control
    // character and none of the characters that end or separate an address.
    static bool isUsableAddress(const QString& address);
};

} // namespace mirava
