#pragma once

#include <QString>

namespace mirava {

// The answer the service desk gives to a challenge shown on a protected screen: six digits of an
// HMAC-SHA256 of the challenge under the service key, so only those who hold the key can answer.
class ServiceCounterCode {
public:
    static QString of(const QString& key, quint32 challenge);
    // False whenever no key is set: a protected screen without a key stays closed.
    static bool matches(const QString& key, quint32 challenge, const QString& typed);
};

} // namespace mirava
