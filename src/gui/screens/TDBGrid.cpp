/*
 * Shows a dataset in a table view with a row of filter edits above it, one per field, kept lined
 * up under the column headers. Below the table is an area for a footer, a filter description box
 * and a navigator, each created when first needed. Typed criteria are either emitted through
 * filterChanged or, with memory filtering, applied by a MemoryFilterProxy placed between model and
 * view. Header clicks build a multi-column sort that is emitted as an order string. A GridGrouping
 * can show the rows as a tree instead, and selection, filter-row layout and the footer then follow
 * whichever view is active.
 */
#include "screens/TDBGrid.h"

#include "data/TDDSet.h"
#include "data/TDDSetModel.h"
#include "data/lists/FilterDescription.h"
#include "data/lists/FilterRowText.h"
#include "data/lists/SortOrder.h"
#include "screens/GridFilterBox.h"
#include "screens/GridFooter.h"
#include "screens/GridGrouping.h"
#include "screens/GridHeader.h"
#include "screens/GridItemDelegate.h"
#include "screens/GridNavigator.h"
#include "screens/GroupingModel.h"
#include "screens/MemoryFilterProxy.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace mirava {

namespace {
// Typing pauses this long before the list is read again, so each letter does not cost a query.
constexpr int kFilterDelayMs = 300;
// Rows handed to the view at a time when it fetches them as it scrolls.
constexpr int kFetchChunk = 100;
} // namespace

TDBGrid::TDBGrid(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_filterRow = new QWidget(this);
    m_filterRow->setObjectName("filterRow");
    // The filter row is as tall as a default line edit, so each edit fits its cell exactly.
    m_filterRow->setFixedHeight(QLineEdit().sizeHint().height());
    m_view = new QTableView(this);
    m_view->setHorizontalHeader(new GridHeader(Qt::Horizontal, m_view));
    m_view->setVerticalHeader(new GridHeader(Qt::Vertical, m_view));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setAlternatingRowColors(true);
    // A list shows one line per row; wrapping would also lay every cell's text out for nothing.
    m_view->setWordWrap(false);
    m_view->setItemDelegate(new GridItemDelegate(m_view));
    // Row height is the font's line height plus 8 pixels.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setSortIndicatorShown(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid watches the table's key presses: see eventFilter for Return on the last column.
    m_view->installEventFilter(this);
    layout->addWidget(m_filterRow);
    layout->addWidget(m_view);
    // Footer, filter line and navigator, each made when first asked for.
    m_bottom = new QVBoxLayout;
    m_bottom->setSpacing(0);
    layout->addLayout(m_bottom);
    // Each edit in the filter row restarts this single-shot timer, so criteriaChanged runs once,
    // 300 ms after the last keystroke.
    m_filterDelay.setSingleShot(true);
    m_filterDelay.setInterval(kFilterDelayMs);
    connect(&m_filterDelay, &QTimer::timeout, this, &TDBGrid::criteriaChanged);
    QHeaderView* header = m_view->horizontalHeader();
    // Any change in column size, order, header geometry or horizontal scroll moves the filter
    // edits so they stay under their columns.
    connect(header, &QHeaderView::sectionResized, this, &TDBGrid::layoutFilterRow);
    connect(header, &QHeaderView::sectionMoved, this, &TDBGrid::layoutFilterRow);
    connect(header, &QHeaderView::geometriesChanged, this, &TDBGrid::layoutFilterRow);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TDBGrid::layoutFilterRow);
    // Modifiers are read when the click arrives, so a Ctrl-click adds a sort column instead of
    // replacing the order.
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int section) { headerClicked(section, QApplication::keyboardModifiers()); });
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // The index is mapped through the memory filter to a dataset row; an index that maps to no
        // row emits nothing.
        if (datasetRow(index) >= 0)
            Q_EMIT rowActivated(datasetRow(index));
    });
    // The grouping tree's activations and header clicks are handled like the table's, and its
    // geometry changes lay out the filter row and footer again.
    m_grouping = new GridGrouping(*m_view, *layout, this);
    connect(m_grouping, &GridGrouping::rowActivated, this, &TDBGrid::rowActivated);
    connect(m_grouping, &GridGrouping::headerClicked, this,
            [this](int column) { headerClicked(column, QApplication::keyboardModifiers()); });
    connect(m_grouping, &GridGrouping::geometryChanged, this, &TDBGrid::followActiveView);
    // Re-applies the column width mode, so a newly built tree gets the same Stretch or Interactive
    // setting.
    connect(m_grouping, &GridGrouping::fieldsChanged, this, [this] {
        setAutoColumnWidth(m_autoColumnWidth);
        Q_EMIT groupingChanged();
    });
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::setDataset(TDDSet* dataset) {
    m_dataset = dataset;
    // The fetch chunk lives in the old model, so it is saved before the model is deleted and
    // handed to the new one.
    const int chunk = m_model ? m_model->fetchChunk() : 0;
    delete m_model;
    m_model = dataset ? new TDDSetModel(*dataset, this) : nullptr;
    // Captions and display formats are kept by the grid, so they outlive the model and are applied
    // again to each new one.
    for (auto it = m_captions.constBegin(); m_model && it != m_captions.constEnd(); ++it)
        m_model->setCaption(it.key(), it.value());
    for (auto it = m_displayFormats.constBegin(); m_model && it != m_displayFormats.constEnd(); ++it)
        m_model->setDisplayFormat(it.key(), it.value());
    if (m_model)
        m_model->setRowLook(m_rowLook);
    // The proxy is rebuilt every time and sits between model and view only while memory filtering
    // is on.
    delete m_memoryFilter;
    m_memoryFilter = nullptr;
    if (m_model && m_memoryFiltering) {
        m_memoryFilter = new MemoryFilterProxy(*dataset, this);
        m_memoryFilter->setSourceModel(m_model);
        // datasetRow and viewIndex map through the proxy whenever it exists, so every row number
        // the grid hands out stays a dataset row.
        m_view->setModel(m_memoryFilter);
    } else {
        m_view->setModel(m_model);
    }
    if (m_model)
        m_model->setFetchChunk(chunk);
    // No arrow until the user sorts: the list's own order is the screen's, not a column's.
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Sort columns of a previous dataset do not carry over.
    m_sorting.clear();
    if (m_model) {
        connect(m_model, &QAbstractItemModel::modelReset, this, &TDBGrid::rebuildFilterRow);
        // The current row is kept in step both ways: the view moves the dataset and the dataset
        // moves the view. Each side first checks that the row differs, so a move made by one side
        // is not repeated by the other.
        connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) {
                    const int row = datasetRow(current);
                    if (m_dataset && row >= 0 && row != m_dataset->recNo())
                        m_dataset->moveTo(row);
                });
        connect(dataset, &TDDSet::currentChanged, this, [this](int row) {
            if (row >= 0 && datasetRow(m_view->currentIndex()) != row) {
                // The current column is kept where possible; with no current index the column is
                // -1, which becomes 0.
                const QModelIndex index = viewIndex(row, std::max(0, m_view->currentIndex().column()));
                // A row hidden by the memory filter has no view index, and the view then keeps its
                // current row.
                if (index.isValid())
                    m_view->setCurrentIndex(index);
            }
        });
    }
    setEditable(m_editable);
    m_grouping->setModel(m_model);
    if (m_footer)
        m_footer->setDataset(dataset);
    rebuildFilterRow();
}

void TDBGrid::commitEdit() {
    // The editor of the current cell is the only one a list opens.
    const QModelIndex index = m_view->currentIndex();
    QWidget* editor = index.isValid() ? m_view->indexWidget(index) : nullptr;
    QAbstractItemDelegate* delegate = m_view->itemDelegateForIndex(index);
    // Nothing happens unless the current cell has an open editor.
    if (!editor || !delegate)
        return;
    // commitData then closeEditor is the order the delegate itself uses, so the value reaches the
    // model before the editor goes away.
    Q_EMIT delegate->commitData(editor);
    Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TDBGrid::setFilterRowVisible(bool visible) {
    m_filterRow->setVisible(visible);
    // A hidden filter row of lines filtered in memory filters nothing; shown again, it filters again.
    if (m_memoryFiltering)
        criteriaChanged();
}

bool TDBGrid::filterRowVisible() const {
    return !m_filterRow->isHidden();
}

void TDBGrid::setEditable(bool editable) {
    m_editable = editable;
    // Edits start on double click, the edit key or any typing key.
    m_view->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
}

void TDBGrid::setCaption(const QString& field, const QString& caption) {
    // Keys are stored upper-cased, so a later lookup in any case finds them.
    m_captions.insert(field.toUpper(), caption);
    if (m_model)
        m_model->setCaption(field, caption);
}

void TDBGrid::setDisplayFormat(const QString& field, const QString& format) {
    m_displayFormats.insert(field.toUpper(), format);
    if (m_model)
        m_model->setDisplayFormat(field, format);
}

void TDBGrid::setRowLook(TDDSetModel::RowLook look) {
    m_rowLook = std::move(look);
    if (m_model)
        m_model->setRowLook(m_rowLook);
}

void TDBGrid::setDataColumn(const QString& field, bool data) {
    // Read by announceOrder: a column marked false is passed as not a data column, and an unlisted
    // column counts as one.
    m_dataColumns.insert(field.toUpper(), data);
}

void TDBGrid::setLookup(const QString& field, const FilterItem::Lookup& lookup) {
    m_lookups.insert(field.toUpper(), lookup);
    // A lookup column is parsed as text when filtering and is not treated as a data column when
    // sorting.
    setDataColumn(field, false);
}

void TDBGrid::setShownFields(const QStringList& fields) {
    // With an empty list, rebuildFilterRow leaves column visibility as it is.
    m_shownFields.clear();
    for (const QString& field : fields)
        m_shownFields.append(field.toUpper());
    rebuildFilterRow();
}

void TDBGrid::rebuildFilterRow() {
    if (!m_dataset)
        return;
    // Columns whose upper-cased names are not in the shown list are hidden.
    for (int c = 0; !m_shownFields.isEmpty() && c < m_dataset->fieldCount(); ++c)
        m_view->setColumnHidden(c, !m_shownFields.contains(m_dataset->fieldInfo(c).name.toUpper()));
    const QStringList fields = m_dataset->fieldNames();
    // Typed filters survive a reload of the list; only columns that appeared or left change.
    for (auto it = m_filterEdits.begin(); it != m_filterEdits.end();) {
        // Edits are keyed by field names as the dataset gives them; an edit whose field has left
        // is deleted along with its entry.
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
        // Typing waits for the timer, while Return stops it and applies the criteria at once.
        connect(edit, &QLineEdit::textEdited, this, [this] { m_filterDelay.start(); });
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            m_filterDelay.stop();
            criteriaChanged();
        });
        m_filterEdits.insert(field, edit);
        // Only a newly created column is widened to its caption, so widths the user already set
        // are kept.
        fitSectionToCaption(m_dataset->fieldIndex(field));
    }
    layoutFilterRow();
}

void TDBGrid::fitSectionToCaption(int column) {
    if (!m_model || column < 0)
        return;
    QHeaderView* header = m_view->horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    const QString caption = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    // A column first shown is at least as wide as its caption, so no heading is cut off.
    const int wanted = QFontMetrics(bold).horizontalAdvance(caption) +
                       2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 8;
    // Width is the bold caption plus the header margin on both sides plus 8: a 60-pixel caption
    // with a 4-pixel margin needs 60 + 8 + 8 = 76, and a column already 80 wide is left alone.
    if (header->sectionSize(column) < wanted)
        header->resizeSection(column, wanted);
}

void TDBGrid::layoutFilterRow() {
    if (!m_dataset)
        return;
    QHeaderView* header = activeHeader();
    const QAbstractItemView* view = activeView();
    // The filter row starts at the grid's left edge, so adding the viewport's left offset turns
    // header positions into positions in the filter row.
    const int offset = view->viewport()->mapTo(this, QPoint(0, 0)).x();
    const int visibleWidth = view->viewport()->width();
    for (auto it = m_filterEdits.constBegin(); it != m_filterEdits.constEnd(); ++it) {
        // With grouping the tree's section for a dataset column can differ, so the column goes
        // through sectionOf.
        const int section = sectionOf(m_dataset->fieldIndex(it.key()));
        // Example: a section at viewport x -50 that is 40 wide ends at -10 and is hidden; at 80
        // wide it shows from offset - 50, partly scrolled off.
        const int x = section < 0 ? -1 : header->sectionViewportPosition(section);
        const int width = section < 0 ? 0 : header->sectionSize(section);
        // Wide tables have many columns off screen: only the cells in view are laid out.
        if (section < 0 || header->isSectionHidden(section) || x + width < 0 || x > visibleWidth) {
            if (!it.value()->isHidden())
                it.value()->hide();
            continue;
        }
        const QRect cell(offset + x, 0, width, m_filterRow->height());
        // Geometry and visibility change only when they differ, since this runs on every scroll
        // and resize.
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
        // The last declared field whose name matches, ignoring case, decides the kind.
        for (const FieldDef& declared : m_dataset->declaredFields) {
            if (declared.name.compare(field.name, Qt::CaseInsensitive) == 0)
                kind = declared.kind;
        }
        const auto lookup = m_lookups.constFind(field.name);
        // A lookup column is parsed as text whatever its type, and the parsed item carries the
        // lookup.
        if (lookup != m_lookups.constEnd())
            kind = ColumnKind::Text;
        // Columns whose text FilterRowText::parse turns into no item are left out of the list.
        if (auto item = FilterRowText::parse(field.name, kind, edit->text(),
                                             m_displayFormats.value(field.name.toUpper()))) {
            if (lookup != m_lookups.constEnd())
                item->lookup = *lookup;
            root.nodes.append(FilterNode(*item));
        }
    }
    return root;
}

void TDBGrid::setFilterText(const QString& field, const QString& text) {
    // Text set by code is applied at once and cancels any pending typing delay; an unknown field
    // does nothing.
    if (QLineEdit* edit = m_filterEdits.value(field.toUpper())) {
        edit->setText(text);
        m_filterDelay.stop();
        criteriaChanged();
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
    // clear() does not emit textEdited, so the timer stays idle and criteriaChanged runs once,
    // after every edit is empty.
    criteriaChanged();
}

void TDBGrid::headerClicked(int section, Qt::KeyboardModifiers modifiers) {
    // Clicks on sections beyond the dataset's fields are ignored.
    if (!m_dataset || section < 0 || section >= m_dataset->fieldCount())
        return;
    const QString field = m_dataset->fieldInfo(section).name;
    int found = -1;
    for (int i = 0; i < m_sorting.size(); ++i) {
        if (m_sorting[i].first == field)
            found = i;
    }
    // A click on a column already sorted ascending makes it descending; any other click, including
    // one on a descending column, sorts ascending.
    const bool descending = found >= 0 && !m_sorting[found].second;
    // Without Ctrl the click replaces the whole order; with Ctrl the column leaves its old place
    // and goes last. Example: with A,B ascending, a Ctrl-click on A gives B ascending, then A
    // descending.
    if (!(modifiers & Qt::ControlModifier))
        m_sorting.clear();
    else if (found >= 0)
        m_sorting.remove(found);
    m_sorting.append({field, descending});
    // The header arrow shows only the column clicked last.
    m_view->horizontalHeader()->setSortIndicator(section,
                                                 descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    announceOrder();
}

void TDBGrid::setSorting(const QVector<QPair<QString, bool>>& sorting) {
    m_sorting.clear();
    for (const auto& [name, descending] : sorting) {
        // Unknown names are dropped; with no dataset every name is dropped.
        if (m_dataset && m_dataset->hasField(name))
            m_sorting.append({name.toUpper(), descending});
    }
    // An empty order clears the arrow and emits nothing.
    if (m_sorting.isEmpty()) {
        m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    // The arrow goes on the last sort column, as headerClicked does.
    const auto& [last, descending] = m_sorting.constLast();
    m_view->horizontalHeader()->setSortIndicator(m_dataset->fieldIndex(last),
                                                 descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    announceOrder();
}

void TDBGrid::announceOrder() {
    QVector<SortColumn> columns;
    for (const auto& [name, desc] : m_sorting)
        columns.append({name, desc, m_dataColumns.value(name, true)});
    const QString order = SortOrder::build(columns);
    // When SortOrder::build gives an empty string no signal is sent, so listeners keep their last
    // order.
    if (!order.isEmpty())
        Q_EMIT orderChanged(order);
}

QList<int> TDBGrid::selectedRows() const {
    if (m_grouping->grouped())
        return m_grouping->selectedRows();
    QList<int> rows;
    if (!m_view->selectionModel())
        return rows;
    for (const QModelIndex& index : m_view->selectionModel()->selectedRows())
        rows.append(datasetRow(index));
    // Rows come back as dataset rows, sorted ascending whatever order they were selected in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TDBGrid::selectRow(int row) {
    if (m_grouping->grouped()) {
        const QModelIndex index = m_grouping->model()->indexOfRow(row);
        m_grouping->tree()->selectionModel()->select(index,
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return;
    }
    const QModelIndex index = viewIndex(row, 0);
    // A row hidden by the memory filter has no view index and is not selected.
    if (index.isValid())
        m_view->selectRow(index.row());
}

void TDBGrid::selectAllRows() {
    if (m_grouping->grouped())
        m_grouping->tree()->selectAll();
    else
        m_view->selectAll();
}

void TDBGrid::clearSelection() {
    if (m_grouping->grouped())
        m_grouping->tree()->clearSelection();
    else
        m_view->clearSelection();
}

int TDBGrid::datasetRow(const QModelIndex& index) const {
    if (!index.isValid())
        return -1;
    return m_memoryFilter ? m_memoryFilter->mapToSource(index).row() : index.row();
}

QModelIndex TDBGrid::viewIndex(int row, int column) const {
    if (!m_model)
        return {};
    // Takes a dataset row and returns its view index, which is invalid when the proxy filters the
    // row out.
    const QModelIndex index = m_model->index(row, column);
    return m_memoryFilter ? m_memoryFilter->mapFromSource(index) : index;
}

QAbstractItemView* TDBGrid::activeView() const {
    if (m_grouping->grouped())
        return m_grouping->tree();
    return m_view;
}

QHeaderView* TDBGrid::activeHeader() const {
    return m_grouping->grouped() ? m_grouping->tree()->header() : m_view->horizontalHeader();
}

int TDBGrid::sectionOf(int column) const {
    if (column < 0)
        return -1;
    // -1 stays -1; in the table a column is its own section, in the tree the grouping maps it.
    return m_grouping->grouped() ? m_grouping->sectionOf(column) : column;
}

void TDBGrid::followActiveView() {
    layoutFilterRow();
    if (m_footer) {
        // The footer gets the view, header and column mapping that are active now, so its totals
        // stay under the right columns after grouping changes.
        m_footer->follow(activeView(), activeHeader(), [this](int column) { return sectionOf(column); });
    }
}

void TDBGrid::criteriaChanged() {
    const FilterList current = criteria();
    // The filter box is created the first time any criterion is set, and from then on it is
    // updated on every change, including when all criteria are cleared.
    if (m_filterBox || !current.nodes.isEmpty())
        describeFilter(current);
    // Without memory filtering the grid only emits filterChanged and leaves the rows as they are.
    if (!m_memoryFiltering) {
        Q_EMIT filterChanged();
        return;
    }
    if (m_memoryFilter)
        m_memoryFilter->setCriteria(filterRowVisible() ? current : FilterList{});
}

void TDBGrid::describeFilter(const FilterList& criteria) {
    if (!m_filterBox) {
        m_filterBox = new GridFilterBox(this);
        // The box goes below the footer if there is one, otherwise at the top of the bottom area;
        // the navigator is added after both.
        m_bottom->insertWidget(m_footer ? 1 : 0, m_filterBox);
        connect(m_filterBox, &GridFilterBox::clearRequested, this, &TDBGrid::clearFilters);
    }
    // Field names in the description become column captions wherever the dataset and the model
    // know the field.
    m_filterBox->setDescription(FilterDescription::describe(criteria, [this](const QString& field) {
        const int column = m_dataset ? m_dataset->fieldIndex(field) : -1;
        return column < 0 || !m_model ? field : m_model->headerData(column, Qt::Horizontal).toString();
    }));
}

QStringList TDBGrid::groupedFields() const {
    return m_grouping->fields();
}

void TDBGrid::setGroupedFields(const QStringList& fields) {
    m_grouping->setFields(fields);
}

void TDBGrid::setGroupBoxVisible(bool visible) {
    m_grouping->setBoxVisible(visible);
}

bool TDBGrid::groupBoxVisible() const {
    return m_grouping->boxVisible();
}

void TDBGrid::setGroupFootersVisible(bool visible) {
    m_grouping->setGroupFooters(visible);
}

bool TDBGrid::groupFootersVisible() const {
    return m_grouping->groupFooters();
}

QTreeView* TDBGrid::groupView() const {
    return m_grouping->grouped() ? m_grouping->tree() : nullptr;
}

void TDBGrid::expandAllGroups() {
    m_grouping->expandAll();
}

void TDBGrid::setFooterVisible(bool visible) {
    // Hiding a footer that was never made creates nothing.
    if (!m_footer && !visible)
        return;
    if (!m_footer) {
        m_footer = new GridFooter(this);
        // Created hidden, so it is placed, given the dataset and aligned with the active view
        // before it appears.
        m_footer->setVisible(false);
        m_bottom->insertWidget(0, m_footer);
        m_footer->setDataset(m_dataset);
        followActiveView();
    }
    m_footer->setVisible(visible);
}

bool TDBGrid::footerVisible() const {
    return m_footer && !m_footer->isHidden();
}

QString TDBGrid::footerText(const QString& field) const {
    return m_footer && m_dataset ? m_footer->text(m_dataset->fieldIndex(field)) : QString();
}

void TDBGrid::setFilterBoxAlwaysShown(bool always) {
    if (!m_filterBox && !always)
        return;
    if (!m_filterBox)
        describeFilter(criteria());
    m_filterBox->setAlwaysShown(always);
}

bool TDBGrid::filterBoxAlwaysShown() const {
    return m_filterBox && m_filterBox->alwaysShown();
}

QString TDBGrid::filterDescription() const {
    return m_filterBox ? m_filterBox->description() : QString();
}

void TDBGrid::setFetchOnDemand(bool onDemand) {
    // On demand the model hands the view 100 rows at a time; 0 means no chunked fetching, which
    // fetchOnDemand reports as off.
    if (m_model)
        m_model->setFetchChunk(onDemand ? kFetchChunk : 0);
}

bool TDBGrid::fetchOnDemand() const {
    return m_model && m_model->fetchChunk() > 0;
}

void TDBGrid::setMemoryFiltering(bool memory) {
    m_memoryFiltering = memory;
    // Turning memory filtering on hides the filter row; turning it off does not show the row
    // again.
    if (memory)
        m_filterRow->setVisible(false);
    // setDataset rebuilds the model chain, so the proxy is added or removed.
    setDataset(m_dataset);
}

void TDBGrid::setNavigatorVisible(bool visible) {
    if (!m_navigator && !visible)
        return;
    if (!m_navigator) {
        // The navigator goes at the end of the bottom area, after the footer and filter box.
        m_navigator = new GridNavigator(*this);
        m_bottom->addWidget(m_navigator);
    }
    m_navigator->setVisible(visible);
}

void TDBGrid::setAutoColumnWidth(bool on) {
    m_autoColumnWidth = on;
    // Stretch spreads the columns over the view's width; Interactive lets the user size them.
    const QHeaderView::ResizeMode mode = on ? QHeaderView::Stretch : QHeaderView::Interactive;
    m_view->horizontalHeader()->setSectionResizeMode(mode);
    if (m_grouping->tree())
        m_grouping->tree()->header()->setSectionResizeMode(mode);
}

bool TDBGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Return or Enter on the model's last column asks for a new row and is consumed; on any other
    // column the key goes on to the view.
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
        // Filter edits are named "filter_" plus the field, so mid(7) recovers the field name.
        const int column = m_dataset->fieldIndex(edit->objectName().mid(7));
        if (column >= 0 && m_dataset->fieldInfo(column).kind == ColumnKind::DateTime) {
            // In a date column's filter edit, Down calls stepDate with +1 and Up with -1, taking
            // today as the reference, and the filter applies at once; in other edits these keys
            // pass on.
            edit->setText(FilterRowText::stepDate(edit->text(), key->key() == Qt::Key_Down ? 1 : -1,
                                                  QDate::currentDate()));
            m_filterDelay.stop();
            criteriaChanged();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mirava
