/*
 * Wraps libsodium's encoded Argon2id password strings: hash builds one with interactive cost
 * limits, and verify checks a password against a stored string.
 */
#include "foundation/PasswordHash.h"

#include "foundation/SodiumReady.h"

namespace mirava {

bool PasswordHash::isHash(const QString& stored) {
    // Anything without this prefix, including a plain-text password, is not treated as a hash.
    return stored.startsWith(QLatin1String("$argon2id$"));
}

QString PasswordHash::hash(const QString& password) {
    if (!SodiumReady())
        return {};
    const QByteArray plain = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, plain.constData(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    // The encoded string is ASCII, so Latin-1 decoding keeps it unchanged.
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString& stored, const QString& password) {
    // A stored value that is not an Argon2id string never verifies, whatever password is given.
    if (!SodiumReady() || !isHash(stored))
        return false;
    const QByteArray encoded = stored.toLatin1();
    const QByteArray plain = password.toUtf8();
    return crypto_pwhash_str_verify(encoded.constData(), plain.constData(), plain.size()) == 0;
}

} // namespace mirava
