#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace mirava {

// Encrypts secrets kept at rest (database password, connection strings, service credentials) with
// XChaCha20-Poly1305 under a key that lives in a file of the data folder readable only by its owner.
// A sealed value is text ("enc1:" + base64 of nonce and ciphertext) so it fits INI files and columns.
class SecretBox {
public:
    explicit SecretBox(const QString& keyFilePath);
    // A box under a key the caller holds (one derived from a pass phrase), never written anywhere.
    static SecretBox withKey(const QByteArray& key);

    static bool isSealed(const QString& value);

    // Empty text stays empty: there is nothing to protect and callers test for "no password".
    QString seal(const QString& plain) const;
    // nullopt when the value is not sealed, was sealed under another key or was tampered with.
    std::optional<QString> open(const QString& sealed) const;

private:
    bool loadKey(QByteArray& key) const;

    QString m_keyFilePath;
    QByteArray m_key;
};

} // namespace mirava
