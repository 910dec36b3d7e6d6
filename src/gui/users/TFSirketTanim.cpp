/*
 * Edits the company databases in a dialog: a two-column table of names and masked connection
 * markers, a name field, a password-style connection field and New, Save, Delete and Close
 * buttons. Every change goes through CompanyList and is followed by reload, which rebuilds the
 * table and reselects the affected id. Selecting a row fills the fields through rowChosen. The
 * selected row's id, kept as item data, decides whether Save adds or updates, and 0 stands for no
 * selection.
 */
#include "users/TFSirketTanim.h"

#include "datamodule/TFSDM.h"
#include "users/CompanyList.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mirava {

namespace {
// Buttons are not auto-default, so Enter in a field does not press one of them.
QPushButton* companyButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

TFSirketTanim::TFSirketTanim(TFSDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FSirketTanim"));
    setWindowTitle(QStringLiteral("Şirket Tanımları"));
    // Starts with no rows; reload sets the row count.
    m_list = new QTableWidget(0, 2, this);
    m_list->setObjectName(QStringLiteral("grdCompanies"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("Şirket Adı"), QStringLiteral("Bağlantı")});
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; changes go through the fields below the table.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setColumnWidth(0, 220);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edName"));
    m_name->setMaxLength(50);
    m_connection = new QLineEdit(this);
    m_connection->setObjectName(QStringLiteral("edConnection"));
    // Typed connection text is echoed as a password.
    m_connection->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("Şirket Adı"), m_name);
    form->addRow(QStringLiteral("Bağlantı Bilgisi"), m_connection);
    auto* commands = new QHBoxLayout;
    QPushButton* add = companyButton(this, "btnNew", QStringLiteral("&Yeni"));
    QPushButton* store = companyButton(this, "btnSave", QStringLiteral("&Kaydet"));
    QPushButton* remove = companyButton(this, "btnDelete", QStringLiteral("&Sil"));
    QPushButton* close = companyButton(this, "btnClose", QStringLiteral("&Kapat"));
    commands->addWidget(add);
    commands->addWidget(store);
    commands->addWidget(remove);
    commands->addStretch(1);
    commands->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(form);
    layout->addLayout(commands);
    resize(560, 380);

    connect(add, &QPushButton::clicked, this, &TFSirketTanim::newCompany);
    connect(store, &QPushButton::clicked, this, &TFSirketTanim::save);
    connect(remove, &QPushButton::clicked, this, &TFSirketTanim::removeCompany);
    // Close only accepts the dialog; each change has already been stored by its own button.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &TFSirketTanim::rowChosen);
    CompanyList(m_dm).ensure();
    // Opens with the id used for no selection, so no row is chosen and the fields start empty.
    reload(0);
}

void TFSirketTanim::reload(int selectId) {
    // Blocks itemSelectionChanged while rows are rebuilt, so rowChosen does not run on a
    // half-filled table; it is called once at the end.
    const QSignalBlocker quiet(m_list);
    const QVector<Company> companies = CompanyList(m_dm).companies();
    m_list->setRowCount(static_cast<int>(companies.size()));
    for (int r = 0; r < companies.size(); ++r) {
        auto* name = new QTableWidgetItem(companies[r].name);
        // The company id rides on the name cell under UserRole, where selectedId reads it.
        name->setData(Qt::UserRole, companies[r].id);
        m_list->setItem(r, 0, name);
        m_list->setItem(r, 1, new QTableWidgetItem(CompanyList::masked(companies[r].hasConnection)));
        if (companies[r].id == selectId)
            m_list->selectRow(r);
    }
    // Called directly because the blocker suppressed the selection signal.
    rowChosen();
}

int TFSirketTanim::selectedId() const {
    const auto rows = m_list->selectionModel()->selectedRows();
    // Returns 0 when no row is selected; otherwise the id from column 0 of the first selected row.
    return rows.isEmpty() ? 0 : m_list->item(rows.first().row(), 0)->data(Qt::UserRole).toInt();
}

void TFSirketTanim::rowChosen() {
    const auto rows = m_list->selectionModel()->selectedRows();
    m_name->setText(rows.isEmpty() ? QString() : m_list->item(rows.first().row(), 0)->text());
    // The connection field is always emptied and the masked text appears only as a placeholder, so
    // an empty field means the stored connection is kept.
    m_connection->clear();
    m_connection->setPlaceholderText(rows.isEmpty() ? QString()
                                                    : m_list->item(rows.first().row(), 1)->text());
}

void TFSirketTanim::newCompany() {
    // Clearing the selection makes selectedId 0, so the next Save adds. The selection signal also
    // runs rowChosen, which empties the fields.
    m_list->clearSelection();
    m_name->setFocus();
}

void TFSirketTanim::save() {
    CompanyList companies(m_dm);
    QString error;
    const int id = selectedId();
    const QString connection = m_connection->text();
    // No selection adds, and add yields the new id or 0. Otherwise update is called, and an empty
    // connection passes nullopt so the stored one is kept. For example, with id 3 selected, a new
    // name and an empty connection, update(3, name, nullopt) returns true and saved becomes 3.
    const int saved =
        id == 0 ? companies.add(m_name->text(), connection, &error)
                : (companies.update(id, m_name->text(),
                                    connection.isEmpty() ? std::nullopt : std::optional<QString>(connection),
                                    &error)
                       ? id
                       : 0);
    // 0 means failure: the error is shown and the typed values stay for correction.
    if (saved == 0) {
        m_dm.messages().showWarning(error);
        return;
    }
    // Reloads with the saved id selected, so the user stays on the row just stored.
    reload(saved);
}

void TFSirketTanim::removeCompany() {
    const int id = selectedId();
    // Nothing selected, or the user declines the confirmation, leaves the list unchanged.
    if (id == 0 || !m_dm.messages().confirm(QStringLiteral("Kayıt Silinecektir; Emin misiniz ?")))
        return;
    CompanyList(m_dm).remove(id);
    reload(0);
}

} // namespace mirava
