#pragma once

#include <QString>

namespace mirava {

class TFSDM;

struct PasswordChangeRequest {
    QString code;
    QString oldPassword;
    QString newPassword;
    QString repeated;
};

// "Şifre Değiştirme": a user replaces a password knowing the old one. Each refusal is shown through
// the message service and names the field to correct; the new password is stored only as a hash.
class PasswordChange {
public:
    enum class Field { None, Code, OldPassword, NewPassword };
    struct Result {
        bool ok = false;
        Field field = Field::None;
    };

    explicit PasswordChange(TFSDM& dm);

    Result change(const PasswordChangeRequest& request);

    // The monthly marker the program sets when a user changes a password ("5. Ayda S Sifresi Degisti").
    static QString monthlyMarker(int month, const QString& code);

private:
    Result refuse(Field field, const QString& message);

    TFSDM& m_dm;
};

} // namespace mirava
