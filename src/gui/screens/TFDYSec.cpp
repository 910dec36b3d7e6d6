/*
 * Edits where the data lives: a shared server with its server, login, password and database, or an
 * embedded file. The controls show DatabaseChoice's current fields, and fields() reads them back.
 * The list, new-database and save buttons hand those fields to DatabaseChoice, which does the work
 * and reports success. Saving calls the before-connecting or the connected variant, chosen by the
 * When given at construction, and closes the dialog only when it succeeds.
 */
#include "screens/TFDYSec.h"

#include "foundation/RegionalFormats.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirava {

namespace {
// The values are the combo box indexes, so the items must be inserted in this order, and fields()
// and showFields compare indexes against them.
enum Kind { SharedServer = 0, EmbeddedFile = 1 };

QPushButton* button(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // No button becomes default by taking focus, so with Save set as default below, Enter presses
    // Save rather than the focused button.
    b->setAutoDefault(false);
    return b;
}
} // namespace

TFDYSec::TFDYSec(TFSDM& dm, QWidget* parent, When when)
    : QDialog(parent), m_choice(dm, IsTurkishLocale()), m_when(when) {
    setObjectName(QStringLiteral("FDYSec"));
    setWindowTitle(QStringLiteral("Database Operations"));
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cbKind"));
    m_kind->insertItem(SharedServer, QStringLiteral("Shared Server (PostgreSQL)"));
    m_kind->insertItem(EmbeddedFile, QStringLiteral("Embedded File (SQLite)"));
    m_server = new QLineEdit(this);
    m_server->setObjectName(QStringLiteral("edServer"));
    m_login = new QLineEdit(this);
    m_login->setObjectName(QStringLiteral("edLogin"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_database = new QComboBox(this);
    m_database->setObjectName(QStringLiteral("cbDatabase"));
    m_database->setEditable(true);
    m_database->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QPushButton* list = button(this, QStringLiteral("btnList"), QStringLiteral("&List"));
    QPushButton* create = button(this, QStringLiteral("btnNewDatabase"), QStringLiteral("&New Database"));
    QPushButton* save = button(this, QStringLiteral("btnSave"), QStringLiteral("&Save"));
    QPushButton* cancel = button(this, QStringLiteral("btnCancel"), QStringLiteral("&Cancel"));
    save->setDefault(true);

    auto* databaseRow = new QHBoxLayout;
    databaseRow->addWidget(m_database, 1);
    databaseRow->addWidget(list);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("Database Kind"), m_kind);
    form->addRow(QStringLiteral("Server Name"), m_server);
    form->addRow(QStringLiteral("Login Name"), m_login);
    form->addRow(QStringLiteral("Password"), m_password);
    form->addRow(QStringLiteral("Database Name"), databaseRow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(create);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    connect(m_kind, &QComboBox::currentIndexChanged, this, &TFDYSec::kindChanged);
    connect(list, &QPushButton::clicked, this, &TFDYSec::listDatabases);
    connect(create, &QPushButton::clicked, this, &TFDYSec::createDatabase);
    connect(save, &QPushButton::clicked, this, &TFDYSec::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    showFields(m_choice.current());
    // A stored password is never shown back; the mask only says there is one, and it is kept
    // unless a new one is typed.
    if (m_choice.hasStoredPassword())
        m_password->setPlaceholderText(QStringLiteral("********"));
}

void TFDYSec::showFields(const DatabaseChoice::Fields& fields) {
    m_kind->setCurrentIndex(fields.sharedServer ? SharedServer : EmbeddedFile);
    m_server->setText(fields.serverName);
    m_login->setText(fields.loginName);
    m_database->setCurrentText(fields.databaseName);
    // Called directly because setCurrentIndex emits no signal when the index does not change, for
    // example a shared server on a combo already at index 0.
    kindChanged();
}

DatabaseChoice::Fields TFDYSec::fields() const {
    DatabaseChoice::Fields fields;
    fields.sharedServer = m_kind->currentIndex() == SharedServer;
    fields.serverName = m_server->text();
    fields.loginName = m_login->text();
    fields.password = m_password->text();
    fields.databaseName = m_database->currentText();
    return fields;
}

void TFDYSec::kindChanged() {
    const bool server = m_kind->currentIndex() == SharedServer;
    // The server, login and password fields apply only to a shared server; the database combo
    // stays enabled for an embedded file.
    for (QLineEdit* edit : {m_server, m_login, m_password})
        edit->setEnabled(server);
}

void TFDYSec::listDatabases() {
    QStringList names;
    // On failure the combo keeps its old items and text.
    if (!m_choice.listDatabases(fields(), names))
        return;
    // clear() also empties the editable text, so the typed name is saved and put back, whether or
    // not it is in the new list.
    const QString chosen = m_database->currentText();
    m_database->clear();
    m_database->addItems(names);
    m_database->setCurrentText(chosen);
}

void TFDYSec::createDatabase() {
    const QString name = m_choice.createDatabase(m_database->currentText());
    // An empty name means nothing was created, and the combo is left as it was.
    if (name.isEmpty())
        return;
    // findText keeps a name that is already listed from being added twice.
    if (m_database->findText(name) < 0)
        m_database->addItem(name);
    m_database->setCurrentText(name);
}

void TFDYSec::save() {
    // A failed save leaves the dialog open with its fields for another try.
    if (m_when == When::BeforeConnecting ? m_choice.saveBeforeConnecting(fields()) : m_choice.save(fields()))
        accept();
}

} // namespace mirava
