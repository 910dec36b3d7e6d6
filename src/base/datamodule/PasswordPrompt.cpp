/*
 * Asks for a password through the message service and compares it with a value stored in the
 * "Sistem" parameter section. A hashed value is verified with PasswordHash; a plain one is
 * compared as text and, on a match, replaced by its hash. A cancelled prompt and a wrong password
 * end with the same warning and a false result.
 */
#include "datamodule/PasswordPrompt.h"

#include "datamodule/TFSDM.h"
#include "datamodule/TranslateText.h"
#include "foundation/PasswordHash.h"

namespace mirava {

namespace {
const QString kSystemSection = QStringLiteral("Sistem");
const QString kSystemPassword = QStringLiteral("Sistem Şifresi");
} // namespace

PasswordPrompt::PasswordPrompt(TFSDM& dm) : m_dm(dm) {}

bool PasswordPrompt::askAndCompare(const QString& option, const QString& stored, const QString& label) {
    QString typed;
    bool allowed = m_dm.messages().promptText(QStringLiteral("Şifre Giriş"), label, true, typed);
    if (allowed) {
        if (PasswordHash::isHash(stored)) {
            allowed = PasswordHash::verify(stored, typed);
        } else {
            allowed = typed == stored;
            // A match against an empty stored value is allowed but not stored, since StorePassword
            // would write empty anyway.
            if (allowed && !stored.isEmpty())
                StorePassword(option, typed);
        }
    }
    if (!allowed)
        m_dm.messages().showWarning(QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !"));
    return allowed;
}

bool PasswordPrompt::AskSystemPassword() {
    // No empty-value shortcut here: with nothing stored, an empty entry matches and passes.
    const QString stored = m_dm.params().ReadParam(kSystemSection, kSystemPassword, QString());
    return askAndCompare(kSystemPassword, stored, QStringLiteral("Please Enter System Password"));
}

bool PasswordPrompt::AskOptionPassword(const QString& option, const QString& defaultValue) {
    const QString stored = m_dm.params().ReadParam(kSystemSection, option, defaultValue);
    // An option whose stored value, or default on its first read, is empty never prompts and
    // always passes.
    if (stored.isEmpty())
        return true;
    return askAndCompare(option, stored, TranslateText(option) + TranslateText(QStringLiteral(" Giriniz")));
}

bool PasswordPrompt::StorePassword(const QString& option, const QString& password) {
    return m_dm.params().WriteParam(kSystemSection, option,
                                    password.isEmpty() ? QString() : PasswordHash::hash(password));
}

// Both free routines return false while no data module exists.
bool AskSystemPassword() {
    TFSDM* dm = TFSDM::current();
    return dm && PasswordPrompt(*dm).AskSystemPassword();
}

bool AskOptionPassword(const QString& option, const QString& defaultValue) {
    TFSDM* dm = TFSDM::current();
    return dm && PasswordPrompt(*dm).AskOptionPassword(option, defaultValue);
}

} // namespace mirava
