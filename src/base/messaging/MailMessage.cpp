/*
 * Static helpers that turn a text of addresses into a list and check a single address before it is
 * used on the SMTP command line.
 */
#include "messaging/MailMessage.h"

#include <QRegularExpression>

namespace mirava {

QStringList MailMessage::splitAddresses(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    QStringList addresses;
    for (const QString& part : text.split(separators, Qt::SkipEmptyParts)) {
        const QString address = part.trimmed();
        if (!address.isEmpty())
            addresses.append(address);
    }
    return addresses;
}

bool MailMessage::isUsableAddress(const QString& address) {
    if (address.count(QLatin1Char('@')) != 1 || address.startsWith(QLatin1Char('@')) ||
        address.endsWith(QLatin1Char('@')))
        return false;
    for (const QChar c : address) {
        if (c.isSpace() || c.category() == QChar::Other_Control || QStringLiteral("<>,;\"()[]\\").contains(c))
            return false;
    }
    return true;
}

} // namespace mirava
