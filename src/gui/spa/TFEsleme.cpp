/*
 * A dialog for linking the rows of one chosen table to rows of a second, through SpaLinkEditor.
 * The two combo boxes pick the tables, and tablesChanged fills the left list with the first
 * table's rows. For the current row, showLinks fills the middle list with second-table rows that
 * are not linked to it, and the right table with those that are, each with an "Uygun" tick.
 * Creating, removing and ticking each write to the editor at once, and only after
 * requireWriteRight passes; the refreshed lists are then shown again. The m_showing flag keeps
 * table changes made by the code from being taken as user ticks.
 */
#include "spa/TFEsleme.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "screens/CommandButton.h"
#include "screens/ScreenOpener.h"
#include "screens/ShowingFailure.h"
#include "screens/SimpleFormRights.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace mirava {

namespace {

QListWidget* linkList(QWidget* parent, const char* name, QAbstractItemView::SelectionMode mode) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(mode);
    return list;
}

// For example, id 7 and name "Sauna" give "7 - Sauna".
QString rowText(int id, const QString& name) {
    return QString::number(id) + QStringLiteral(" - ") + name;
}

} // namespace

TFEsleme::TFEsleme(TFSDM& dm, QWidget* parent)
    : TFSimple(dm, QStringLiteral("Eşleme Tanımları"), parent), m_editor(dm.DB()) {
    setObjectName("FEsleme");
    auto* grid = new QGridLayout(contentArea());
    m_firstTable = new QComboBox(contentArea());
    m_firstTable->setObjectName("cbTablo1");
    // The leading empty entry leaves no table chosen at first, and tablesChanged stops early while
    // the first box is empty.
    m_firstTable->addItem(QString());
    m_firstTable->addItems(SpaLinkEditor::firstTables());
    m_secondTable = new QComboBox(contentArea());
    m_secondTable->setObjectName("cbTablo2");
    m_secondTable->addItem(QString());
    m_secondTable->addItems(SpaLinkEditor::secondTables());
    grid->addWidget(new QLabel(QStringLiteral("1. Tablo"), contentArea()), 0, 0);
    grid->addWidget(m_firstTable, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("2. Tablo"), contentArea()), 0, 1);
    grid->addWidget(m_secondTable, 1, 1);

    m_first = linkList(contentArea(), "lbTablo1", QAbstractItemView::SingleSelection);
    m_unlinked = linkList(contentArea(), "lbEslesmeyen", QAbstractItemView::ExtendedSelection);
    m_linked = new QTableWidget(0, 2, contentArea());
    m_linked->setObjectName("tbEslesen");
    m_linked->setHorizontalHeaderLabels({QStringLiteral("Eşleşen"), QStringLiteral("Uygun")});
    m_linked->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_linked->verticalHeader()->hide();
    m_linked->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_linked->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->addWidget(m_first, 2, 0);
    grid->addWidget(m_unlinked, 2, 1);
    grid->addWidget(m_linked, 2, 2);

    auto* buttons = new QHBoxLayout;
    auto* create = new CommandButton(
        QStringLiteral("Oluştur"), [this] { createLinks(); }, contentArea());
    create->setObjectName("BtnOlustur");
    create->setAutoDefault(false);
    auto* remove = new CommandButton(
        QStringLiteral("Geri Al"), [this] { removeLinks(); }, contentArea());
    remove->setObjectName("BtnGeriAl");
    remove->setAutoDefault(false);
    buttons->addWidget(create);
    buttons->addWidget(remove);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 1, 1, 2);

    connect(m_firstTable, &QComboBox::currentTextChanged, this, showingFailure([this] { tablesChanged(); }));
    connect(m_secondTable, &QComboBox::currentTextChanged, this, showingFailure([this] { tablesChanged(); }));
    connect(m_first, &QListWidget::currentRowChanged, this, showingFailure([this] { showLinks(); }));
    connect(m_unlinked, &QListWidget::itemDoubleClicked, this, showingFailure([this] { createLinks(); }));
    // Only a double click on the name column removes a link; column 1 holds the tick.
    connect(m_linked, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == 0)
            showingFailure([this] { removeLinks(); })();
    });
    // itemChanged also fires for the code's own edits; suitableChanged drops those while m_showing
    // is set.
    connect(m_linked, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        showingFailure([this, item] { suitableChanged(item->row()); })();
    });

    // The buttons and the tick store each change as it is made, so only a closing button is needed
    // here.
    BtnKaydet()->setText(QStringLiteral("Tamam"));
    BtnVazgec()->hide();
    resize(900, 560);
}

void TFEsleme::registerScreen() {
    ScreenOpener::registerScreen(QStringLiteral("TFEsleme"), [](TFSDM& dm) { return new TFEsleme(dm); });
}

// Blocking both boxes stops each setCurrentText from calling tablesChanged on its own, which would
// choose with one table still old; it runs once with both set.
void TFEsleme::chooseTables(const QString& first, const QString& second) {
    const QSignalBlocker blockFirst(m_firstTable);
    const QSignalBlocker blockSecond(m_secondTable);
    m_firstTable->setCurrentText(first);
    m_secondTable->setCurrentText(second);
    showingFailure([this] { tablesChanged(); })();
}

void TFEsleme::tablesChanged() {
    m_first->clear();
    m_unlinked->clear();
    m_linked->setRowCount(0);
    if (m_firstTable->currentText().isEmpty())
        return;
    // The second table's text is passed even when empty.
    m_editor.choose(m_firstTable->currentText(), m_secondTable->currentText());
    // The blocker lasts to the end of the function, so neither adding items nor setCurrentRow
    // starts showLinks; it is called once below instead.
    const QSignalBlocker block(m_first);
    for (const SpaLinkEditor::Row& row : m_editor.firstRows()) {
        auto* item = new QListWidgetItem(rowText(row.id, row.name), m_first);
        item->setData(Qt::UserRole, row.id);
    }
    // On an empty list no row becomes current, so showLinks finds 0 and leaves the other two views
    // empty.
    m_first->setCurrentRow(0);
    showLinks();
}

int TFEsleme::currentFirst() const {
    const QListWidgetItem* item = m_first->currentItem();
    // 0 means no row is current; every caller treats it as "nothing to show or change".
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TFEsleme::showLinks() {
    m_unlinked->clear();
    // The flag is raised around every clearing and filling of the linked table, so none of these
    // changes reaches setSuitable.
    m_showing = true;
    m_linked->setRowCount(0);
    m_showing = false;
    const int first = currentFirst();
    if (first == 0)
        return;
    for (const SpaLinkEditor::Row& row : m_editor.unlinked(first)) {
        auto* item = new QListWidgetItem(rowText(row.id, row.name), m_unlinked);
        item->setData(Qt::UserRole, row.id);
    }
    const QVector<SpaLinkEditor::Link> links = m_editor.linked(first);
    m_showing = true;
    m_linked->setRowCount(links.size());
    for (int r = 0; r < links.size(); ++r) {
        auto* name = new QTableWidgetItem(rowText(links[r].id, links[r].name));
        // The name cell carries the link record's id, not the row id; removeLinks and setSuitable
        // pass this id to the editor.
        name->setData(Qt::UserRole, links[r].recId);
        m_linked->setItem(r, 0, name);
        auto* suitable = new QTableWidgetItem;
        // Without Qt::ItemIsEditable the cell can only be ticked, not typed into.
        suitable->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        suitable->setCheckState(links[r].suitable ? Qt::Checked : Qt::Unchecked);
        m_linked->setItem(r, 1, suitable);
    }
    m_showing = false;
}

void TFEsleme::requireWriteRight() {
    // Every way of changing links (buttons, double clicks, the tick) comes through here, so a group
    // without the dialog's save right changes none.
    SimpleFormRights rights(m_dm);
    // When rights.checked() is false, no right is tested and the change goes ahead.
    if (rights.checked() && !rights.canSave(titleText()))
        throw MiravaError(QStringLiteral("Kayıt ekleme yetkiniz yok!"));
}

void TFEsleme::createLinks() {
    QVector<int> ids;
    for (const QListWidgetItem* item : m_unlinked->selectedItems())
        ids.append(item->data(Qt::UserRole).toInt());
    // An empty selection or no current row returns before the rights test, so nothing is reported.
    if (ids.isEmpty() || currentFirst() == 0)
        return;
    requireWriteRight();
    m_editor.create(currentFirst(), ids);
    showLinks();
}

void TFEsleme::removeLinks() {
    QVector<int> links;
    // With row selection, selectedRows gives one index per selected row, whichever cell was
    // clicked.
    for (const QModelIndex& index : m_linked->selectionModel()->selectedRows())
        links.append(m_linked->item(index.row(), 0)->data(Qt::UserRole).toInt());
    if (links.isEmpty())
        return;
    requireWriteRight();
    m_editor.remove(links);
    showLinks();
}

void TFEsleme::suitableChanged(int row) {
    // The tick already shows the user's new state when this runs, and both cells are needed to
    // read the id and the state.
    if (m_showing || !m_linked->item(row, 0) || !m_linked->item(row, 1))
        return;
    try {
        requireWriteRight();
    } catch (const MiravaError&) {
        // The tick goes back to what is stored.
        QTableWidgetItem* tick = m_linked->item(row, 1);
        m_showing = true;
        // Flipping the tick undoes the user's click; with m_showing set, this flip does not come
        // back here, and rethrowing lets the caller report the error.
        tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        m_showing = false;
        throw;
    }
    // The stored value is the tick's state after the user's click, under the link record id from
    // column 0.
    m_editor.setSuitable(m_linked->item(row, 0)->data(Qt::UserRole).toInt(),
                         m_linked->item(row, 1)->checkState() == Qt::Checked);
}

} // namespace mirava
