#pragma once

#include <QString>

namespace mirava {

class TFSDM;

// The system password guards the parameter screens and other technical tools; option passwords
// guard single features. Both are stored as hashes in CONFIG; a value still stored in plain text
// is accepted once and replaced by its hash.
class PasswordPrompt {
public:
    explicit PasswordPrompt(TFSDM& dm);

    bool AskSystemPassword();
    bool AskOptionPassword(const QString& option, const QString& defaultValue);
    // Stores a new password of the section "Sistem" as a hash (empty removes the protection).
    bool StorePassword(const QString& option, const QString& password);

private:
    bool askAndCompare(const QString& option, const QString& stored, const QString& label);

    TFSDM& m_dm;
};

bool AskSystemPassword();
bool AskOptionPassword(const QString& option, const QString& defaultValue = {});

} // namespace mirava
