#pragma once

#include <QDialog>

class QLineEdit;

namespace mirava {

class TFSDM;

// "Şifre Değiştirme": user code, old password and the new one twice. Closes accepted once the new
// password is stored; every refusal leaves it open on the field to correct.
class TFSifreDegistir : public QDialog {
    Q_OBJECT
public:
    explicit TFSifreDegistir(TFSDM& dm, QWidget* parent = nullptr);

    // The forced change after a login: the code and the old password are known and cannot be edited.
    void presetUser(const QString& code, const QString& oldPassword);

    static void registerScreen();

    void accept() override;

private:
    TFSDM& m_dm;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_old = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_repeated = nullptr;
};

} // namespace mirava
