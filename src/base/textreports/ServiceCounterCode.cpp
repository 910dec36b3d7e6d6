/*
 * Derives the six-digit answer from the challenge's decimal digits and the key, and checks a typed
 * answer against it.
 */
#include "textreports/ServiceCounterCode.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace mirava {

QString ServiceCounterCode::of(const QString& key, quint32 challenge) {
    const QByteArray mac = QMessageAuthenticationCode::hash(QByteArray::number(challenge), key.toUtf8(),
                                                            QCryptographicHash::Sha256);
    // The first four bytes as a big-endian number, reduced to its last six decimal digits:
    // 4294967295 becomes 967295, and 42 is padded to 000042.
    const quint32 number = (quint32(quint8(mac[0])) << 24 | quint32(quint8(mac[1])) << 16 |
                            quint32(quint8(mac[2])) << 8 | quint32(quint8(mac[3]))) %
                           1000000;
    return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
}

bool ServiceCounterCode::matches(const QString& key, quint32 challenge, const QString& typed) {
    return !key.isEmpty() && typed.trimmed() == of(key, challenge);
}

} // namespace mirava
