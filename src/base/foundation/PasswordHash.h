#pragma once

#include <QString>

namespace mirava {

// argon2id hashes for user, system and option passwords. The encoded hash carries its own salt and
// cost, so a stored value is self-describing and fits a 200-character column.
class PasswordHash {
public:
    static bool isHash(const QString& stored);
    static QString hash(const QString& password);
    static bool verify(const QString& stored, const QString& password);
};

} // namespace mirava
