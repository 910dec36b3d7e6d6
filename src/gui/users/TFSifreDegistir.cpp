/*
 * Shows the password change dialog: a user code prefilled with the logged-in user, the old
 * password and the new one twice, with OK and cancel buttons. OK goes to the overridden accept,
 * which hands all four texts to PasswordChange and closes only when the result is ok. On a refusal
 * the field named in the result is focused and selected. presetUser locks the code and old
 * password for a forced change, and registerScreen lets ScreenOpener build the dialog by name.
 */
#include "users/TFSifreDegistir.h"

#include "datamodule/TFSDM.h"
#include "screens/ScreenOpener.h"
#include "users/PasswordChange.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirava {

namespace {
// Creates a named line edit, masked as a password when secret is true.
QLineEdit* edit(QWidget* parent, const char* name, bool secret) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (secret)
        e->setEchoMode(QLineEdit::Password);
    return e;
}
} // namespace

TFSifreDegistir::TFSifreDegistir(TFSDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FSifreDegistir"));
    setWindowTitle(QStringLiteral("Şifre Değiştirme"));
    m_code = edit(this, "edCode", false);
    m_code->setMaxLength(15);
    // Starts with the logged-in user's code.
    m_code->setText(dm.ctx().User);
    m_old = edit(this, "edOldPassword", true);
    m_new = edit(this, "edNewPassword", true);
    m_repeated = edit(this, "edRepeatPassword", true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Kodu"), m_code);
    form->addRow(QStringLiteral("Eski Şifre"), m_old);
    form->addRow(QStringLiteral("Yeni Şifre"), m_new);
    form->addRow(QStringLiteral("Yeni Şifre (Tekrar)"), m_repeated);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&Tamam"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("&Vazgeç"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // accepted goes through this class's accept, so the dialog closes only after the change is
    // stored.
    connect(buttons, &QDialogButtonBox::accepted, this, &TFSifreDegistir::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(360);
    (m_code->text().isEmpty() ? m_code : m_old)->setFocus();
}

void TFSifreDegistir::presetUser(const QString& code, const QString& oldPassword) {
    m_code->setText(code);
    // Both fields are made read-only, which also keeps accept from moving focus onto them.
    m_code->setReadOnly(true);
    m_old->setText(oldPassword);
    m_old->setReadOnly(true);
    m_new->setFocus();
}

void TFSifreDegistir::accept() {
    const auto result =
        PasswordChange(m_dm).change({m_code->text(), m_old->text(), m_new->text(), m_repeated->text()});
    if (result.ok) {
        QDialog::accept();
        return;
    }
    // Only three field values pick an edit; any other value gives null and focus stays where it
    // is.
    QLineEdit* faulty = result.field == PasswordChange::Field::Code          ? m_code
                        : result.field == PasswordChange::Field::OldPassword ? m_old
                        : result.field == PasswordChange::Field::NewPassword ? m_new
                                                                             : nullptr;
    // A read-only field is skipped, so after presetUser a wrong old password does not put focus on
    // the locked field.
    if (faulty && !faulty->isReadOnly()) {
        faulty->setFocus();
        faulty->selectAll();
    }
}

void TFSifreDegistir::registerScreen() {
    // The factory creates the dialog without a parent.
    ScreenOpener::registerScreen(QStringLiteral("TFSifreDegistir"),
                                 [](TFSDM& dm) { return new TFSifreDegistir(dm); });
}

} // namespace mirava
