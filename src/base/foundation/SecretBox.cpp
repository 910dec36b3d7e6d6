/*
 * Seals and opens text with XChaCha20-Poly1305. The key is either held in memory (withKey) or read
 * from a key file, which is created with a fresh random key the first time it is needed. Sealed
 * text is the prefix followed by base64 of the nonce, the ciphertext and the tag. The key is
 * loaded again on every seal and open, and wiped from memory after use.
 */
#include "foundation/SecretBox.h"

#include "foundation/SodiumReady.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mirava {

namespace {
// This prefix is how isSealed tells sealed text from plain text.
const QString kPrefix = QStringLiteral("enc1:");

} // namespace

SecretBox::SecretBox(const QString& keyFilePath) : m_keyFilePath(keyFilePath) {}

SecretBox SecretBox::withKey(const QByteArray& key) {
    // An empty path makes loadKey use m_key and never touch the file system.
    SecretBox box{QString()};
    box.m_key = key;
    return box;
}

bool SecretBox::isSealed(const QString& value) {
    return value.startsWith(kPrefix);
}

bool SecretBox::loadKey(QByteArray& key) const {
    if (!SodiumReady())
        return false;
    if (m_keyFilePath.isEmpty()) {
        key = m_key;
        // A held key of the wrong length, including an empty one, makes every seal and open fail.
        return key.size() == crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
    }
    QFile file(m_keyFilePath);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return false;
        key = file.readAll();
        // An existing key file of any other length is refused; it is not replaced.
        return key.size() == crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
    }
    // Creates the data folder if needed, so a fresh installation can write its first key.
    QDir().mkpath(QFileInfo(m_keyFilePath).absolutePath());
    key.resize(crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
    crypto_aead_xchacha20poly1305_ietf_keygen(reinterpret_cast<unsigned char*>(key.data()));
    // Restrict the permissions before the key is written so it is never readable by others.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool written = file.write(key) == key.size() && file.flush();
    file.close();
    return written;
}

QString SecretBox::seal(const QString& plain) const {
    if (plain.isEmpty())
        return {};
    QByteArray key;
    if (!loadKey(key))
        return {};
    const QByteArray message = plain.toUtf8();
    // The layout is nonce, then ciphertext, then tag.
    QByteArray out(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + message.size() +
                       crypto_aead_xchacha20poly1305_ietf_ABYTES,
                   Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    // A fresh random nonce for each seal means the same plain text seals to a different string
    // every time.
    randombytes_buf(nonce, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    unsigned long long cipherLength = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, &cipherLength,
        reinterpret_cast<const unsigned char*>(message.constData()), message.size(), nullptr, 0, nullptr,
        nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    // Wipes the key copy from memory as soon as it is no longer needed.
    sodium_memzero(key.data(), key.size());
    return kPrefix + QString::fromLatin1(out.toBase64());
}

std::optional<QString> SecretBox::open(const QString& sealed) const {
    if (!isSealed(sealed))
        return std::nullopt;
    // Invalid base64 decodes to too few bytes and is rejected by the length check below.
    const QByteArray raw = QByteArray::fromBase64(sealed.mid(kPrefix.size()).toLatin1());
    const int overhead =
        crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + crypto_aead_xchacha20poly1305_ietf_ABYTES;
    QByteArray key;
    // The input must hold at least a nonce and a tag; an empty message seals to exactly that much.
    if (raw.size() < overhead || !loadKey(key))
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(raw.constData());
    const auto* cipher = nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    const auto cipherLength =
        static_cast<unsigned long long>(raw.size() - crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    // The plain text is the ciphertext length minus the tag.
    QByteArray plain(static_cast<int>(cipherLength - crypto_aead_xchacha20poly1305_ietf_ABYTES),
                     Qt::Uninitialized);
    unsigned long long plainLength = 0;
    const int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(
        reinterpret_cast<unsigned char*>(plain.data()), &plainLength, nullptr, cipher, cipherLength, nullptr,
        0, nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(key.data(), key.size());
    // A wrong key or any changed byte fails authentication, and nothing is returned.
    if (rc != 0)
        return std::nullopt;
    return QString::fromUtf8(plain.constData(), static_cast<int>(plainLength));
}

} // namespace mirava
