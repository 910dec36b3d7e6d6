#pragma once

#include <QByteArray>
#include <QString>

namespace mirava {

// A symmetric key derived from a pass phrase an installation configures (Argon2id). The same phrase
// and context give the same key on every workstation, so data one desk encrypted another can read;
// another context gives another key. Derivation is slow by design and done once per process.
class PassPhraseKey {
public:
    // Empty when the phrase is empty or the derivation failed.
    static QByteArray derive(const QString& phrase, const QByteArray& context);
};

} // namespace mirava
