/*
 * The login dialog. The constructor builds the code, password and language fields, in Turkish or
 * English by locale, prefilled with the last user and that user's language. accept() hands the
 * entries to LoginService with a callback that opens the password change screen, and on success
 * writes the user and login time onto the main window. execLogin picks TFLogin2 or TFLogin, logs
 * the access and runs the screen modally. beforeCheck is the hook a subclass uses before the login
 * is checked.
 */
#include "users/TFLogin.h"

#include "datamodule/TFSDM.h"
#include "foundation/ProgramInfo.h"
#include "foundation/RegionalFormats.h"
#include "users/AccessLog.h"
#include "users/CompanyList.h"
#include "users/TFLogin2.h"
#include "users/TFSifreDegistir.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace mirava {

TFLogin::TFLogin(TFSDM& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_turkish(IsTurkishLocale()), m_service(dm, m_turkish) {
    setObjectName(QStringLiteral("FLogin"));
    setWindowTitle(m_turkish ? QStringLiteral("Sisteme Giriş") : QStringLiteral("Login"));
    auto label = [this](const char* turkish, const char* english) {
        return QString::fromUtf8(m_turkish ? turkish : english);
    };
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("edCode"));
    m_code->setMaxLength(15);
    m_code->setText(m_service.lastUser());
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("cbLanguage"));
    fillLanguages();

    auto* title = new QLabel(ProgramInfo::title(), this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    m_form = new QFormLayout;
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_form->addRow(label("Kodu", "User"), m_code);
    m_form->addRow(label("Şifre", "Password"), m_password);
    m_form->addRow(label("Dil", "Lang"), m_language);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(label("&Tamam", "&Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(label("&Vazgeç", "&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFLogin::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_code, &QLineEdit::editingFinished, this, &TFLogin::codeLeft);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addSpacing(6);
    layout->addLayout(m_form);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    setMinimumWidth(380);
    // Picks the prefilled user's language before the screen shows; focus goes to the password when
    // a code is already there.
    codeLeft();
    (m_code->text().isEmpty() ? m_code : m_password)->setFocus();
}

void TFLogin::fillLanguages() {
    // The languages the dictionary offers; Turkish first, as the program's own language.
    m_language->addItem(QStringLiteral("TR - Türkçe"), QStringLiteral("TR"));
    QueryResult rows;
    // If the query fails, only TR and EN are offered.
    if (m_dm.DBSetup().run("SELECT LANGCODE, LANGNAME FROM LANGCODE ORDER BY LANGCODE", {}, &rows)) {
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString code = rows.value(r, 0).toString().trimmed().toUpper();
            // Codes are trimmed and upper-cased, so a table row "tr" is skipped because "TR" is
            // already listed.
            if (!code.isEmpty() && m_language->findData(code) < 0)
                m_language->addItem(code + " - " + rows.value(r, 1).toString(), code);
        }
    }
    // English is added when the table does not supply it.
    if (m_language->findData(QStringLiteral("EN")) < 0)
        m_language->addItem(QStringLiteral("EN - English"), QStringLiteral("EN"));
}

void TFLogin::codeLeft() {
    const QString preferred = m_service.userLanguage(m_code->text());
    if (preferred.isEmpty())
        return;
    // When the mapped language is not in the list, the selection stays as it was.
    const int index = m_language->findData(LoginService::loginLanguage(preferred, {}));
    if (index >= 0)
        m_language->setCurrentIndex(index);
}

void TFLogin::accept() {
    // The first OK in a filled code field only moves to the password; with an empty code, the
    // service is asked and reports the field.
    if (!m_code->text().trimmed().isEmpty() && focusWidget() == m_code) {
        m_password->setFocus();
        return;
    }
    // A false result keeps the dialog open without checking the login.
    if (!beforeCheck())
        return;
    const LoginResult result =
        m_service.login({m_code->text(), m_password->text(), m_language->currentData().toString()},
                        [this](const QString& code, const QString& oldPassword) {
                            TFSifreDegistir change(m_dm, this);
                            change.presetUser(code, oldPassword);
                            return change.exec() == QDialog::Accepted;
                        });
    if (result.ok) {
        showOnMainWindow();
        QDialog::accept();
        return;
    }
    // Any refusal not marked for the code field puts the focus on the password field.
    QLineEdit* faulty = result.field == LoginResult::Field::Code ? m_code : m_password;
    faulty->setFocus();
    faulty->selectAll();
}

void TFLogin::showOnMainWindow() {
    // The main window shows who works and since when, where it has room for it.
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main)
        return;
    // Labels are looked up by object name, and a window without them is skipped.
    if (auto* user = main->findChild<QLabel*>(QStringLiteral("lblKullanici")))
        user->setText("Kullanıcı : " + m_dm.ctx().User);
    if (auto* time = main->findChild<QLabel*>(QStringLiteral("lblLoginSaati")))
        time->setText("Login Saati : " + m_service.loginTime().toString(QStringLiteral("HH:mm")));
}

bool TFLogin::execLogin(TFSDM& dm, QWidget* parent) {
    // Either screen is held through a TFLogin pointer and run through the same exec.
    std::unique_ptr<TFLogin> screen = CompanyList(dm).choiceAtLogin() ? std::make_unique<TFLogin2>(dm, parent)
                                                                      : std::make_unique<TFLogin>(dm, parent);
    // The access entry is written before the screen shows, whatever the outcome.
    AccessLog(dm).LogAccess(QStringLiteral("P"));
    // The status line gets the login line only when a user is already set in the context.
    if (!dm.ctx().User.isEmpty())
        dm.StatusText(screen->m_service.loginLine());
    return screen->exec() == QDialog::Accepted;
}

} // namespace mirava
