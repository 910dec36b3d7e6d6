#pragma once

#include "users/LoginService.h"

#include <QDialog>

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace mirava {

class TFSDM;

// "Sisteme Giriş": user code, password and language. OK in the code field moves on to the password;
// a refused login leaves the screen open on the field to correct. A missing or temporary password
// is replaced on the password change screen before the login completes.
class TFLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFLogin(TFSDM& dm, QWidget* parent = nullptr);

    // Shows the login screen (with the company choice where the shared server offers companies) and
    // returns true after a successful login, false when it was cancelled or closed before one.
    static bool execLogin(TFSDM& dm, QWidget* parent);

    void accept() override;

protected:
    QFormLayout* form() const { return m_form; }
    bool turkish() const { return m_turkish; }
    // Runs before the checks; false keeps the screen open (the company screen switches databases here).
    virtual bool beforeCheck() { return true; }

    TFSDM& m_dm;

private:
    void codeLeft();
    void fillLanguages();
    void showOnMainWindow();

    bool m_turkish;
    LoginService m_service;
    QFormLayout* m_form = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_password = nullptr;
    QComboBox* m_language = nullptr;
};

} // namespace mirava
