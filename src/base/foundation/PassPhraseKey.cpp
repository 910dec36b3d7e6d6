/*
 * Derives an XChaCha20-Poly1305 key from a pass phrase with Argon2id and remembers each result for
 * the life of the process, keyed by context and phrase.
 */
#include "foundation/PassPhraseKey.h"

#include "foundation/SodiumReady.h"

#include <QHash>
#include <QMutex>

namespace mirava {

QByteArray PassPhraseKey::derive(const QString& phrase, const QByteArray& context) {
    if (phrase.isEmpty() || !SodiumReady())
        return {};
    static QMutex mutex;
    // The results are shared by every caller and guarded by the mutex.
    static QHash<QByteArray, QByteArray> derived;
    const QByteArray secret = phrase.toUtf8();
    // The NUL marks where the context ends inside the cache key.
    const QByteArray cacheKey = context + '\0' + secret;
    // The lock is held across the slow derivation, so concurrent callers wait and no two of them
    // derive the same key at once.
    const QMutexLocker lock(&mutex);
    if (const auto found = derived.constFind(cacheKey); found != derived.constEnd())
        return *found;
    // The salt is fixed per context: the key must be reproducible from the phrase alone.
    unsigned char salt[crypto_pwhash_SALTBYTES];
    // The salt is an unkeyed BLAKE2b hash of the context, cut to salt length, so the same context
    // always gives the same salt.
    crypto_generichash(salt, sizeof salt, reinterpret_cast<const unsigned char*>(context.constData()),
                       context.size(), nullptr, 0);
    QByteArray key(crypto_aead_xchacha20poly1305_ietf_KEYBYTES, Qt::Uninitialized);
    if (crypto_pwhash(reinterpret_cast<unsigned char*>(key.data()), key.size(), secret.constData(),
                      secret.size(), salt, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                      crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    derived.insert(cacheKey, key);
    return key;
}

} // namespace mirava
