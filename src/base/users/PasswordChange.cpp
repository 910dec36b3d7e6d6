/*
 * Carries out a password change in a fixed order. The new password must match its repetition, the
 * code must name a user rather than a group, and the old password must verify. The new one must
 * then be neither empty nor the temporary password before the user is asked to confirm. Only after
 * confirmation is the new password written through UserAccounts, which hashes it. When the
 * monthly-change rule is on, a marker for the current month and code is also written to the Login
 * parameters. Refusals show a warning and name the field to correct.
 */
#include "users/PasswordChange.h"

#include "datamodule/TFSDM.h"
#include "datamodule/TranslateText.h"
#include "users/LoginService.h"
#include "users/UserAccounts.h"

#include <QDate>

namespace mirava {

namespace {
const QString kLoginSection = QStringLiteral("Login");

QString message(const char* text) {
    return TranslateText(QString::fromUtf8(text), 1);
}
} // namespace

PasswordChange::PasswordChange(TFSDM& dm) : m_dm(dm) {}

// The month is not padded, so month 10 and code "AB" give "10. Ayda AB Sifresi Degisti"; no year
// is included, so the same month of a later year yields the same key.
QString PasswordChange::monthlyMarker(int month, const QString& code) {
    return QString::number(month) + ". Ayda " + code + " Sifresi Degisti";
}

PasswordChange::Result PasswordChange::refuse(Field field, const QString& text) {
    m_dm.messages().showWarning(text);
    return {false, field};
}

PasswordChange::Result PasswordChange::change(const PasswordChangeRequest& request) {
    if (request.newPassword != request.repeated)
        return refuse(Field::NewPassword, message("Girdiğiniz yeni şifre ile tekrar girilen yeni şifre "
                                                  "uyuşmamaktadır! Lütfen düzeltiniz."));
    UserAccounts accounts(m_dm);
    const auto account = accounts.findUser(request.code);
    if (!account)
        return refuse(Field::Code, message("Kullanıcı kodu geçersiz!"));
    if (!accounts.checkPassword(*account, request.oldPassword))
        return refuse(Field::OldPassword, message("Eski şifreniz hatalı!"));
    // An empty or temporary password would send the user straight back here at the next login.
    if (request.newPassword.isEmpty())
        return refuse(Field::NewPassword, message("Yeni şifreyi giriniz."));
    // A LoginService is built here only to ask whether the new text is the temporary password.
    if (LoginService(m_dm, true).isTemporaryPassword(request.newPassword))
        return refuse(Field::NewPassword, message("Geçici şifre yeni şifre olarak kullanılamaz."));
    // Declining is not a refusal: no warning is shown and no field is named.
    if (!m_dm.messages().confirm(message("Şifreniz yeni şifre ile değiştirilecektir. Onaylıyor musunuz?")))
        return {false, Field::None};
    // setPassword returns false when hashing fails or the update touches other than exactly one
    // row; the old password then stays in place.
    if (!accounts.setPassword(account->id, request.newPassword)) {
        m_dm.ReportError(message("Şifre kaydedilemedi."));
        return {false, Field::None};
    }
    // The marker is written only when the rule parameter reads exactly "1"; with the default "0"
    // the parameters are left untouched.
    if (m_dm.params().ReadParam(kLoginSection, "Aylik Sifre Degistirmek Zorunlu", "0") == QLatin1String("1"))
        m_dm.params().WriteParam(kLoginSection, monthlyMarker(QDate::currentDate().month(), account->code),
                                 "1");
    m_dm.messages().showMsg(message("Şifreniz başarı ile değiştirildi."));
    return {true, Field::None};
}

} // namespace mirava
