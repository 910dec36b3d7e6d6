/*
 * Groups a grid's list under chosen fields and shows it as a tree of groups in place of the table.
 * setFields upper-cases the field list, builds the group-by box and the tree on first need, and
 * showTree swaps the tree in for the table. The tree's GroupingModel over the source model exists
 * only while there are fields and a source. Expanded groups survive model resets: they are saved
 * by key before a reset and opened again after it. An event filter on both header viewports turns
 * a header pulled off its row into a drag for the box. On both view viewports it takes a grouped
 * field's chip dropped back and ungroups it.
 */
#include "screens/GridGrouping.h"

#include "data/TDDSet.h"
#include "data/TDDSetModel.h"
#include "screens/GridItemDelegate.h"
#include "screens/GroupByBox.h"
#include "screens/GroupingModel.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>

namespace mirava {

namespace {
// Visits group rows depth-first, each parent before its children; a row that is not a group is
// skipped and never descended into.
void forEachGroup(const GroupingModel& model, const QModelIndex& parent,
                  const std::function<void(const QModelIndex&)>& visit) {
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex index = model.index(r, 0, parent);
        if (!model.isGroup(index))
            continue;
        visit(index);
        forEachGroup(model, index, visit);
    }
}
} // namespace

// Builds no widgets: ensureWidgets makes the box and tree on first use. Table and layout are held
// by reference, so both must outlive this object.
GridGrouping::GridGrouping(QTableView& table, QVBoxLayout& layout, QObject* parent)
    : QObject(parent), m_table(table), m_layout(layout) {}

// Runs once; later calls return because m_box is set. Box and tree are parented to the table's
// parent so they sit in the grid's own widget.
void GridGrouping::ensureWidgets() {
    if (m_box)
        return;
    QWidget* owner = m_table.parentWidget();
    m_box = new GroupByBox(owner);
    m_box->setVisible(false);
    m_layout.insertWidget(0, m_box);
    connect(m_box, &GroupByBox::fieldDropped, this, &GridGrouping::dropped);
    // A chip removed from the box drops that field from the levels; setFields then regroups, or
    // does nothing if the list is unchanged.
    connect(m_box, &GroupByBox::fieldRemoved, this, [this](const QString& field) {
        QStringList fields = m_fields;
        fields.removeAll(field);
        setFields(fields);
    });

    m_tree = new QTreeView(owner);
    m_tree->setObjectName("groupView");
    m_tree->setVisible(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setAlternatingRowColors(true);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setWordWrap(false);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setItemDelegate(new GridItemDelegate(m_tree));
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionsClickable(true);
    m_tree->header()->setSortIndicatorShown(true);
    m_tree->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Computed after the box went in at index 0, which pushed the table down by one; the tree
    // lands directly below the table.
    m_layout.insertWidget(m_layout.indexOf(&m_table) + 1, m_tree);
    // A double click reports the dataset row; a row the model maps to no dataset row (negative)
    // emits nothing.
    connect(m_tree, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        const int row = m_model ? m_model->datasetRow(index) : -1;
        if (row >= 0)
            Q_EMIT rowActivated(row);
    });
    QHeaderView* header = m_tree->header();
    // Clicks are forwarded as dataset columns so the grid can sort as it does from the table
    // header; sections with no dataset column are ignored.
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (m_model && m_model->datasetColumn(section) >= 0)
            Q_EMIT headerClicked(m_model->datasetColumn(section));
    });
    // Resizes, moves, geometry changes and horizontal scrolling all emit geometryChanged, so
    // anything aligned to the tree's columns can follow them.
    connect(header, &QHeaderView::sectionResized, this, &GridGrouping::geometryChanged);
    connect(header, &QHeaderView::sectionMoved, this, &GridGrouping::geometryChanged);
    connect(header, &QHeaderView::geometriesChanged, this, &GridGrouping::geometryChanged);
    connect(m_tree->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridGrouping::geometryChanged);
    // Headers of both views can be dragged into the box; a chip dragged back onto the list ungroups.
    // The filter tells the headers apart by these pointers alone: it also sees events while the views
    // are being destroyed, when nothing may be asked of them.
    m_tableHeaderViewport = m_table.horizontalHeader()->viewport();
    m_treeHeaderViewport = header->viewport();
    for (QWidget* w :
         {m_tableHeaderViewport.data(), m_treeHeaderViewport.data(), m_table.viewport(), m_tree->viewport()})
        w->installEventFilter(this);
    // Both viewports accept drops so a chip can be dragged back onto the list to ungroup it.
    m_table.viewport()->setAcceptDrops(true);
    m_tree->viewport()->setAcceptDrops(true);
}

// Any grouping model over the previous source is deleted. showTree builds one over the new source
// if fields are set, or just reconciles visibility once the widgets exist.
void GridGrouping::setModel(TDDSetModel* model) {
    m_source = model;
    delete m_model;
    m_model = nullptr;
    if (grouped() || m_box)
        showTree();
}

// Drops empty names and duplicates after upper-casing: {"name", "NAME", "", "qty"} becomes
// {"NAME", "QTY"}. An unchanged list returns before any work or signal.
void GridGrouping::setFields(const QStringList& fields) {
    QStringList unique;
    for (const QString& field : fields) {
        if (!field.isEmpty() && !unique.contains(field.toUpper()))
            unique.append(field.toUpper());
    }
    if (unique == m_fields)
        return;
    if (!unique.isEmpty())
        ensureWidgets();
    m_fields = unique;
    // Groups opened under the old levels mean nothing under the new ones.
    m_expanded.clear();
    if (m_box) {
        m_box->setFields(m_fields, [this](const QString& field) { return captionOf(field); });
        // The box is shown when fields appear but not hidden when they are cleared.
        if (!m_fields.isEmpty())
            m_box->setVisible(true);
    }
    showTree();
    Q_EMIT fieldsChanged();
}

// Hiding a box that was never built does nothing; showing builds the widgets first.
void GridGrouping::setBoxVisible(bool visible) {
    if (!visible && !m_box)
        return;
    ensureWidgets();
    m_box->setVisible(visible);
    // Without the box nothing shows what the list is grouped by: the grouping goes with it.
    if (!visible)
        setFields({});
    Q_EMIT fieldsChanged();
}

bool GridGrouping::boxVisible() const {
    // Uses isHidden, not isVisible, so the answer does not depend on whether the grid itself is on
    // screen.
    return m_box && !m_box->isHidden();
}

// Kept so that a grouping model created later by showTree gets the same setting.
void GridGrouping::setGroupFooters(bool shown) {
    m_groupFooters = shown;
    if (m_model)
        m_model->setGroupFooters(shown);
}

// Grouping is on only with both fields and a source; the tree and table are then made to match
// that state.
void GridGrouping::showTree() {
    if (!m_tree)
        return;
    const bool on = !m_fields.isEmpty() && m_source;
    if (!on && m_model) {
        // An ungrouped list keeps no grouping model regrouping it behind the table.
        m_tree->setModel(nullptr);
        delete m_model;
        m_model = nullptr;
    }
    if (on && !m_model) {
        // The model is parented to this object. Its reset signals save the expanded groups and
        // then reopen them.
        m_model = new GroupingModel(*m_source, this);
        connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &GridGrouping::rememberExpanded);
        connect(m_model, &QAbstractItemModel::modelReset, this, &GridGrouping::restoreExpanded);
        m_tree->setModel(m_model);
        // The selection model exists only after setModel. The tree's current row moves the dataset
        // cursor only when it differs, which stops an echo with the connection below.
        connect(m_tree->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) {
                    const int row = m_model->datasetRow(current);
                    TDDSet& dataset = m_source->dataset();
                    if (row >= 0 && row != dataset.recNo())
                        dataset.moveTo(row);
                });
        // The model is the context, so this connection dies with it. std::max keeps column 0 when
        // the tree has no current index (-1). The index is set only when the tree is visible and
        // it differs.
        connect(&m_source->dataset(), &TDDSet::currentChanged, m_model, [this](int row) {
            const QModelIndex index = m_model->indexOfRow(row, std::max(0, m_tree->currentIndex().column()));
            if (index.isValid() && m_tree->isVisible() && m_tree->currentIndex() != index)
                m_tree->setCurrentIndex(index);
        });
    }
    if (m_model) {
        m_model->setGroupFooters(m_groupFooters);
        m_model->setGroupFields(m_fields);
        // The tree takes the table's column widths; the first column also makes room for the levels.
        QHeaderView* from = m_table.horizontalHeader();
        // Each tree section takes the width of its table column; with 150 px, indentation 20 and
        // two fields, section 0 gets 150 + 20 * 2 = 190.
        for (int section = 0; section < m_model->columnCount(); ++section) {
            const int column = m_model->datasetColumn(section);
            int width = from->sectionSize(column);
            if (section == 0)
                width += m_tree->indentation() * m_fields.size();
            m_tree->header()->resizeSection(section, width);
            m_tree->header()->setSectionHidden(section, from->isSectionHidden(column));
        }
    }
    // Exactly one of tree and table is visible.
    m_tree->setVisible(on);
    m_table.setVisible(!on);
    Q_EMIT geometryChanged();
}

// Moves a field to a level, or inserts it there. Removing it first shifts later levels: {A,B,C}
// with A dropped at 2 becomes {B,C}, level 1, then {B,A,C}. The level is clamped to 0..size.
void GridGrouping::dropped(const QString& field, int level) {
    QStringList fields = m_fields;
    const int old = fields.indexOf(field.toUpper());
    if (old >= 0) {
        fields.removeAt(old);
        if (old < level)
            --level;
    }
    fields.insert(std::clamp(level, 0, int(fields.size())), field.toUpper());
    setFields(fields);
}

int GridGrouping::sectionOf(int datasetColumn) const {
    // -1 whenever no grouping model exists, which is whenever the list is not grouped; otherwise
    // the model answers.
    return m_model ? m_model->columnOf(datasetColumn) : -1;
}

// The tree's selected rows as dataset rows, ascending; rows that map to no dataset row are left
// out.
QList<int> GridGrouping::selectedRows() const {
    QList<int> rows;
    if (!m_model || !m_tree->selectionModel())
        return rows;
    for (const QModelIndex& index : m_tree->selectionModel()->selectedRows()) {
        const int row = m_model->datasetRow(index);
        if (row >= 0)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void GridGrouping::expandAll() {
    if (m_tree)
        m_tree->expandAll();
}

// Runs just before a model reset, while indexes are still valid: it records the key of each
// expanded group.
void GridGrouping::rememberExpanded() {
    m_expanded.clear();
    forEachGroup(*m_model, {}, [this](const QModelIndex& index) {
        if (m_tree->isExpanded(index))
            m_expanded.insert(m_model->groupKey(index));
    });
}

// Runs after the reset: every group row gets its full-width span again and is expanded if its key
// was recorded.
void GridGrouping::restoreExpanded() {
    forEachGroup(*m_model, {}, [this](const QModelIndex& index) {
        // A group row reads across the whole width, whatever columns it passes.
        m_tree->setFirstColumnSpanned(index.row(), index.parent(), true);
        if (m_expanded.contains(m_model->groupKey(index)))
            m_tree->expand(index);
    });
}

// The source header caption of the field's column; the field name itself when there is no source
// or no such field.
QString GridGrouping::captionOf(const QString& field) const {
    if (!m_source)
        return field;
    const int column = m_source->dataset().fieldIndex(field);
    return column < 0 ? field : m_source->headerData(column, Qt::Horizontal).toString();
}

bool GridGrouping::eventFilter(QObject* watched, QEvent* event) {
    // Only pointer identity is compared, so nothing is asked of a widget that may be
    // mid-destruction.
    const bool tableHeader = m_tableHeaderViewport && watched == m_tableHeaderViewport;
    const bool treeHeader = m_treeHeaderViewport && watched == m_treeHeaderViewport;
    // Headers get many other events (polish, paint, …): only mouse events are looked at.
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if ((tableHeader || treeHeader) && mouse) {
        QHeaderView* header = tableHeader ? m_table.horizontalHeader() : m_tree->header();
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            // The section under the press; -1 when the press hits no section, so no drag can
            // start.
            m_pressedSection = header->logicalIndexAt(mouse->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_pressedSection = -1;
        } else if (event->type() == QEvent::MouseMove && m_pressedSection >= 0 && boxVisible() && m_source &&
                   (mouse->position().y() < 0 || mouse->position().y() > header->height())) {
            // A header pulled off its row (up into the box) starts a drag; along the row it resizes as ever.
            const int column = treeHeader ? m_model->datasetColumn(m_pressedSection) : m_pressedSection;
            // Cleared before the drag so one press starts at most one drag.
            m_pressedSection = -1;
            if (column < 0 || column >= m_source->dataset().fieldCount())
                return false;
            auto* drag = new QDrag(header);
            drag->setMimeData(GroupByBox::mimeData(m_source->dataset().fieldInfo(column).name));
            // exec blocks until the drag ends; a drop on the box arrives through fieldDropped.
            drag->exec(Qt::MoveAction);
            // The header missed its release: end its press away from every section, so nothing sorts.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1, -1), QPointF(-1, -1), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(header->viewport(), &release);
            // The move is consumed so the header does not act on it.
            return true;
        }
        return false;
    }
    // Only drag and drop events carry mime data; any other event gets an empty field and falls
    // through.
    const QString field = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
                                  event->type() == QEvent::Drop
                              ? GroupByBox::fieldOf(static_cast<QDropEvent*>(event)->mimeData())
                              : QString();
    // Only a field that is already grouped is taken, so a drop here ungroups it; everything else
    // goes to the default handling.
    if (field.isEmpty() || !m_fields.contains(field))
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    // Accepting on enter and move as well as on drop makes the cursor show that the drop is
    // allowed.
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
        QStringList fields = m_fields;
        fields.removeAll(field);
        setFields(fields);
    }
    return true;
}

} // namespace mirava
