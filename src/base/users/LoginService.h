#pragma once

#include "users/UserAccounts.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace mirava {

class TFSDM;

struct LoginRequest {
    QString code;
    QString password;
    QString language; // as chosen on the screen: a code or a language name; empty for the default
};

struct LoginResult {
    enum class Field { None, Code, Password };
    bool ok = false;
    Field field = Field::None; // where the user corrects a refused login
};

// The login check behind the login screen and the re-login. Every refusal is shown through the
// message service and names the field to correct; the login context, the connection's identity
// and the workstation's records change only once every check has passed.
class LoginService {
public:
    // Asked when the password is empty or the temporary one: changes the password of the code (the
    // typed password is the old one) and returns true only when the user did change it.
    using ForcedChange = std::function<bool(const QString& code, const QString& oldPassword)>;

    LoginService(TFSDM& dm, bool turkish);

    LoginResult login(const LoginRequest& request, const ForcedChange& forcedChange);

    // The preferred language of a user code (DIL), for the screen's language choice; empty if none.
    QString userLanguage(const QString& code);
    // The code of the last user of this workstation.
    QString lastUser();
    // The two-letter language a login works in: the chosen one, "TR" by default and for "TURKISH",
    // and "EN" whatever was chosen when the program's default language is "EN".
    static QString loginLanguage(const QString& chosen, const QString& programDefault);
    // "Sistem Giriş" line of the status bar for the current login context.
    QString loginLine();
    // True when `typed` is the temporary password handed out to users ("Login" / "Gecici Sifre").
    bool isTemporaryPassword(const QString& typed);

    QDateTime loginTime() const { return m_loginTime; }

    static QString temporaryPasswordKey() { return QStringLiteral("Gecici Sifre"); }

private:
    QString text(const char* turkish, const char* english) const;
    LoginResult refuse(LoginResult::Field field, const QString& message);
    void prepareModules();
    void applyContext(const UserAccount& account, const QString& language);
    void applyBranch(const UserAccount& account);
    void recordLogin(const QString& code);
    void announceMessages(const QString& code);

    TFSDM& m_dm;
    bool m_turkish;
    QDateTime m_loginTime;
};

} // namespace mirava
