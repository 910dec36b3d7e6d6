/*
 * Edits a branch's connection text. The text is split into BranchConnection::Parts and shown with
 * two mode buttons; on acceptance a new text is built from the fields. The server button's toggled
 * signal drives updateEnabled, so only the chosen mode's fields take input. The other mode's
 * fields keep their values and are passed to build as well.
 */
#include "users/BranchConnectionDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mirava {

BranchConnectionDialog::BranchConnectionDialog(const QString& text, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Bağlantı Bilgileri");
    auto* layout = new QVBoxLayout(this);
    // Both buttons have the dialog as parent, so Qt's auto-exclusivity keeps only one checked; one
    // toggled connection on m_server covers both.
    m_server = new QRadioButton("Veritabanı Sunucusu", this);
    m_fileMode = new QRadioButton("Veritabanı Dosyası", this);
    auto* modes = new QHBoxLayout;
    modes->addWidget(m_server);
    modes->addWidget(m_fileMode);
    layout->addLayout(modes);
    auto* form = new QFormLayout;
    m_host = new QLineEdit(this);
    m_login = new QLineEdit(this);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    m_database = new QLineEdit(this);
    m_file = new QLineEdit(this);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    auto* browse = new QPushButton("...", this);
    connect(browse, &QPushButton::clicked, this, [this] {
        // Starts from the path in the file field; a cancelled choice gives an empty string and
        // keeps the old text.
        const QString chosen = QFileDialog::getOpenFileName(this, "Veritabanı Dosyası", m_file->text());
        if (!chosen.isEmpty())
            m_file->setText(chosen);
    });
    fileRow->addWidget(browse);
    form->addRow("Sunucu", m_host);
    form->addRow("Kullanıcı", m_login);
    form->addRow("Şifre", m_password);
    form->addRow("Veritabanı", m_database);
    form->addRow("Dosya", fileRow);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("&Tamam");
    buttons->button(QDialogButtonBox::Cancel)->setText("&Vazgeç");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(m_server, &QRadioButton::toggled, this, &BranchConnectionDialog::updateEnabled);
    setParts(BranchConnection::parts(text));
}

void BranchConnectionDialog::setParts(const BranchConnection::Parts& parts) {
    // Both buttons are set explicitly, so one is checked even before any user choice.
    m_server->setChecked(parts.sharedServer);
    m_fileMode->setChecked(!parts.sharedServer);
    m_host->setText(parts.server);
    m_login->setText(parts.login);
    m_password->setText(parts.password);
    m_database->setText(parts.database);
    m_file->setText(parts.file);
    // Called directly because toggled fires only when m_server changes state. With sharedServer
    // false, m_server stays unchecked and no signal comes.
    updateEnabled();
}

void BranchConnectionDialog::updateEnabled() {
    const bool server = m_server->isChecked();
    for (QLineEdit* edit : {m_host, m_login, m_password, m_database})
        edit->setEnabled(server);
    m_file->setEnabled(!server);
}

// Every field is read, whichever mode is chosen.
QString BranchConnectionDialog::connectionText() const {
    BranchConnection::Parts parts;
    parts.sharedServer = m_server->isChecked();
    parts.server = m_host->text();
    parts.login = m_login->text();
    parts.password = m_password->text();
    parts.database = m_database->text();
    parts.file = m_file->text();
    return BranchConnection::build(parts);
}

// The dialog lives only for this call; the text is read from it before it is destroyed.
std::optional<QString> BranchConnectionDialog::edit(QWidget* parent, const QString& text) {
    BranchConnectionDialog dialog(text, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.connectionText();
}

} // namespace mirava
