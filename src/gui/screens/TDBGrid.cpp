#include "screens/TDBGrid.h"

#include "data/TDDSet.h"
#include "data/TDDSetModel.h"
#include "data/lists/FilterRowText.h"
#include "data/lists/SortOrder.h"
#include "screens/GridItemDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace mirava {

namespace {
// Typing pauses this long before the list is read again, so each letter does not cost a query.
constexpr int kFilterDelayMs = 300;
} // namespace

TDBGrid::TDBGrid(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_filterRow = new QWidget(this);
    m_filterRow->setObjectName("filterRow");
    m_filterRow->setFixedHeight(QLineEdit().sizeHint().height());
    m_view = new QTableView(this);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setAlternatingRowColors(true);
    // A list shows one line per row; wrapping would also lay every cell's text out for nothing.
    m_view->setWordWrap(false);
    m_view->setItemDelegate(new GridItemDelegate(m_view));
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setSortIndicatorShown(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->installEventFilter(this);
    layout->addWidget(m_filterRow);
    layout->addWidget(m_view);
    m_filterDelay.setSingleShot(true);
    m_filterDelay.setInterval(kFilterDelayMs);
    connect(&m_filterDelay, &QTimer::timeout, this, &TDBGrid::filterChanged);
    QHeaderView* header = m_view->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &TDBGrid::layoutFilterRow);
    connect(header, &QHeaderView::sectionMoved, this, &TDBGrid::layoutFilterRow);
    connect(header, &QHeaderView::geometriesChanged, this, &TDBGrid::layoutFilterRow);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TDBGrid::layoutFilterRow);
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int section) { headerClicked(section, QApplication::keyboardModifiers()); });
    connect(m_view, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Q_EMIT rowActivated(index.row()); });
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::setDataset(TDDSet* dataset) {
    m_dataset = dataset;
    delete m_model;
    m_model = dataset ? new TDDSetModel(*dataset, this) : nullptr;
    for (auto it = m_captions.constBegin(); m_model && it != m_captions.constEnd(); ++it)
        m_model->setCaption(it.key(), it.value());
    m_view->setModel(m_model);
    // No arrow until the user sorts: the list's own order is the screen's, not a column's.
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_sorting.clear();
    if (m_model) {
        connect(m_model, &QAbstractItemModel::modelReset, this, &TDBGrid::rebuildFilterRow);
        connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) {
                    if (m_dataset && current.isValid() && current.row() != m_dataset->recNo())
                        m_dataset->moveTo(current.row());
                });
        connect(dataset, &TDDSet::currentChanged, this, [this](int row) {
            if (row >= 0 && m_view->currentIndex().row() != row)
                m_view->setCurrentIndex(m_model->index(row, std::max(0, m_view->currentIndex().column())));
        });
    }
    setEditable(m_editable);
    rebuildFilterRow();
}

void TDBGrid::setFilterRowVisible(bool visible) {
    m_filterRow->setVisible(visible);
}

bool TDBGrid::filterRowVisible() const {
    return !m_filterRow->isHidden();
}

void TDBGrid::setEditable(bool editable) {
    m_editable = editable;
    m_view->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
}

void TDBGrid::setCaption(const QString& field, const QString& caption) {
    m_captions.insert(field.toUpper(), caption);
    if (m_model)
        m_model->setCaption(field, caption);
}

void TDBGrid::setDataColumn(const QString& field, bool data) {
    m_dataColumns.insert(field.toUpper(), data);
}

void TDBGrid::setLookup(const QString& field, const FilterItem::Lookup& lookup) {
    m_lookups.insert(field.toUpper(), lookup);
    setDataColumn(field, false);
}

void TDBGrid::rebuildFilterRow() {
    if (!m_dataset)
        return;
    const QStringList fields = m_dataset->fieldNames();
    // Typed filters survive a reload of the list; only columns that appeared or left change.
    for (auto it = m_filterEdits.begin(); it != m_filterEdits.end();) {
        if (!fields.contains(it.key())) {
            delete it.value();
            it = m_filterEdits.erase(it);
        } else {
            ++it;
        }
    }
    for (const QString& field : fields) {
        if (m_filterEdits.contains(field))
            continue;
        auto* edit = new QLineEdit(m_filterRow);
        edit->setObjectName("filter_" + field);
        edit->setPlaceholderText(QStringLiteral("…"));
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this] { m_filterDelay.start(); });
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            m_filterDelay.stop();
            Q_EMIT filterChanged();
        });
        m_filterEdits.insert(field, edit);
    }
    layoutFilterRow();
}

void TDBGrid::layoutFilterRow() {
    if (!m_dataset)
        return;
    QHeaderView* header = m_view->horizontalHeader();
    const int offset = m_view->frameWidth() +
                       (m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->width() : 0);
    const int visibleWidth = m_view->viewport()->width();
    for (auto it = m_filterEdits.constBegin(); it != m_filterEdits.constEnd(); ++it) {
        const int section = m_dataset->fieldIndex(it.key());
        const int x = section < 0 ? -1 : header->sectionViewportPosition(section);
        const int width = section < 0 ? 0 : header->sectionSize(section);
        // Wide tables have many columns off screen: only the cells in view are laid out.
        if (section < 0 || header->isSectionHidden(section) || x + width < 0 || x > visibleWidth) {
            if (!it.value()->isHidden())
                it.value()->hide();
            continue;
        }
        const QRect cell(offset + x, 0, width, m_filterRow->height());
        if (it.value()->geometry() != cell)
            it.value()->setGeometry(cell);
        if (it.value()->isHidden())
            it.value()->show();
    }
}

FilterList TDBGrid::criteria() const {
    FilterList root;
    if (!m_dataset)
        return root;
    for (int c = 0; c < m_dataset->fieldCount(); ++c) {
        const ColumnInfo& field = m_dataset->fieldInfo(c);
        const QLineEdit* edit = m_filterEdits.value(field.name);
        if (!edit)
            continue;
        // Flags are small integers in the database; the screen's declared columns say which are flags.
        ColumnKind kind = field.kind;
        for (const FieldDef& declared : m_dataset->declaredFields) {
            if (declared.name.compare(field.name, Qt::CaseInsensitive) == 0)
                kind = declared.kind;
        }
        const auto lookup = m_lookups.constFind(field.name);
        if (lookup != m_lookups.constEnd())
            kind = ColumnKind::Text;
        if (auto item = FilterRowText::parse(field.name, kind, edit->text())) {
            if (lookup != m_lookups.constEnd())
                item->lookup = *lookup;
            root.nodes.append(FilterNode(*item));
        }
    }
    return root;
}

void TDBGrid::setFilterText(const QString& field, const QString& text) {
    if (QLineEdit* edit = m_filterEdits.value(field.toUpper())) {
        edit->setText(text);
        m_filterDelay.stop();
        Q_EMIT filterChanged();
    }
}

QString TDBGrid::filterText(const QString& field) const {
    const QLineEdit* edit = m_filterEdits.value(field.toUpper());
    return edit ? edit->text() : QString();
}

QLineEdit* TDBGrid::filterEditor(const QString& field) const {
    return m_filterEdits.value(field.toUpper());
}

void TDBGrid::clearFilters() {
    for (QLineEdit* edit : m_filterEdits)
        edit->clear();
    Q_EMIT filterChanged();
}

void TDBGrid::headerClicked(int section, Qt::KeyboardModifiers modifiers) {
    if (!m_dataset || section < 0 || section >= m_dataset->fieldCount())
        return;
    const QString field = m_dataset->fieldInfo(section).name;
    int found = -1;
    for (int i = 0; i < m_sorting.size(); ++i) {
        if (m_sorting[i].first == field)
            found = i;
    }
    const bool descending = found >= 0 && !m_sorting[found].second;
    if (!(modifiers & Qt::ControlModifier))
        m_sorting.clear();
    else if (found >= 0)
        m_sorting.remove(found);
    m_sorting.append({field, descending});
    m_view->horizontalHeader()->setSortIndicator(section,
                                                 descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    QVector<SortColumn> columns;
    for (const auto& [name, desc] : m_sorting)
        columns.append({name, desc, m_dataColumns.value(name, true)});
    const QString order = SortOrder::build(columns);
    if (!order.isEmpty())
        Q_EMIT orderChanged(order);
}

QList<int> TDBGrid::selectedRows() const {
    QList<int> rows;
    if (!m_view->selectionModel())
        return rows;
    for (const QModelIndex& index : m_view->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TDBGrid::selectRow(int row) {
    m_view->selectRow(row);
}

void TDBGrid::selectAllRows() {
    m_view->selectAll();
}

void TDBGrid::clearSelection() {
    m_view->clearSelection();
}

bool TDBGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_view && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_model) {
        const QModelIndex current = m_view->currentIndex();
        if (current.isValid() && current.column() == m_model->columnCount() - 1) {
            Q_EMIT addRequested();
            return true;
        }
        return false;
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && m_dataset && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        const int column = m_dataset->fieldIndex(edit->objectName().mid(7));
        if (column >= 0 && m_dataset->fieldInfo(column).kind == ColumnKind::DateTime) {
            edit->setText(FilterRowText::stepDate(edit->text(), key->key() == Qt::Key_Down ? 1 : -1,
                                                  QDate::currentDate()));
            m_filterDelay.stop();
            Q_EMIT filterChanged();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mirava
