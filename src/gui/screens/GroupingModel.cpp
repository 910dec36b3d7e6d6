/*
 * Presents the flat list model as a tree. regroup flattens the grouping into a vector of nodes in
 * which node 0 is the invisible root, and each index's internal id is its node number, so index,
 * parent and data only look nodes up. Group and footer nodes point into a parallel vector of
 * captions, keys and totals, while data nodes point at list rows. Any dataset change, group-field
 * change or footer toggle resets the whole model and rebuilds both vectors; nothing is updated
 * incrementally.
 */
#include "screens/GroupingModel.h"

#include "data/TDDSet.h"
#include "data/TDDSetModel.h"
#include "foundation/RegionalFormats.h"

#include <QFont>

namespace mirava {

GroupingModel::GroupingModel(TDDSetModel& source, QObject* parent)
    : QAbstractItemModel(parent), m_source(source) {
    TDDSet& dataset = source.dataset();
    // The rows are regrouped once the list has changed, never while it is half changed.
    const auto begin = [this] { beginResetModel(); };
    const auto end = [this] {
        regroup();
        endResetModel();
    };
    connect(&dataset, &TDDSet::aboutToReset, this, begin);
    connect(&dataset, &TDDSet::rowAboutToBeInserted, this, begin);
    connect(&dataset, &TDDSet::rowAboutToBeRemoved, this, begin);
    connect(&dataset, &TDDSet::dataReset, this, end);
    connect(&dataset, &TDDSet::rowInserted, this, end);
    connect(&dataset, &TDDSet::rowRemoved, this, end);
    // A changed row also triggers a full reset, since its new value may move it into another
    // group.
    connect(&dataset, &TDDSet::rowChanged, this, [begin, end] {
        begin();
        end();
    });
    regroup();
}

// Resets even when the fields are unchanged, unlike setGroupFooters.
void GroupingModel::setGroupFields(const QStringList& fields) {
    beginResetModel();
    m_groupFields = fields;
    regroup();
    endResetModel();
}

void GroupingModel::setGroupFooters(bool shown) {
    if (m_groupFooters == shown)
        return;
    beginResetModel();
    m_groupFooters = shown;
    regroup();
    endResetModel();
}

void GroupingModel::regroup() {
    const TDDSet& dataset = m_source.dataset();
    m_nodes.clear();
    m_groups.clear();
    m_columns.clear();
    m_columnOf.clear();
    // Every list row starts unmapped (-1) and is mapped only when a data node is made for it.
    m_nodeOfRow.fill(-1, dataset.recordCount());
    QVector<int> grouped;
    // Unknown fields (index -1) and repeated fields are dropped. The first occurrence keeps its
    // position as its level.
    for (const QString& field : m_groupFields) {
        const int column = dataset.fieldIndex(field);
        if (column >= 0 && !grouped.contains(column))
            grouped.append(column);
    }
    QVector<ColumnInfo> fields;
    // Grouped columns are left out of the tree. For list columns A, B, C grouped by B, m_columns
    // becomes [0, 2] and m_columnOf maps 0→0 and 2→1. The field infos still include B for
    // summedColumns.
    for (int c = 0; c < dataset.fieldCount(); ++c) {
        fields.append(dataset.fieldInfo(c));
        if (grouped.contains(c))
            continue;
        m_columnOf.insert(c, m_columns.size());
        m_columns.append(c);
    }
    m_summed = ListAggregates::summedColumns(fields);
    // The root has parent -1, so addNode attaches it to nothing and it becomes node 0.
    addNode(Node{});
    const RowValueAt valueAt = [&dataset](int row, int column) { return dataset.value(row, column); };
    addGroups(0, RowGrouping::build(dataset.recordCount(), grouped, valueAt), {});
}

void GroupingModel::addGroups(int parentNode, const QVector<RowGroup>& groups, const QString& parentKey) {
    const TDDSet& dataset = m_source.dataset();
    for (const RowGroup& group : groups) {
        Group info;
        // The group's text comes from its first row as the source model displays that cell.
        const QString valueText =
            m_source.cellData(group.rows.first(), group.column, Qt::DisplayRole).toString();
        info.caption = RowGrouping::caption(m_source.headerData(group.column, Qt::Horizontal).toString(),
                                            valueText, group.rows.size());
        // Keys chain the parent's key, a 0x1f separator and this value. Value Y under X gets the
        // key of X followed by separator and Y, so equal values under different parents get
        // different keys.
        info.key = parentKey + QChar(0x1f) + valueText;
        if (m_groupFooters)
            info.totals = ListAggregates::compute(
                group.rows, m_summed, [&dataset](int row, int column) { return dataset.value(row, column); });
        m_groups.append(info);
        Node node;
        node.kind = Node::Group;
        node.group = m_groups.size() - 1;
        node.parent = parentNode;
        const int id = addNode(node);
        // Only innermost groups hold data nodes; outer groups hold child groups.
        if (group.children.isEmpty()) {
            for (int row : group.rows) {
                Node data;
                data.kind = Node::Data;
                data.row = row;
                data.parent = id;
                m_nodeOfRow[row] = addNode(data);
            }
        } else {
            addGroups(id, group.children, info.key);
        }
        // The footer is appended after all of the group's children, so it is the group's last row.
        if (m_groupFooters) {
            Node footer;
            footer.kind = Node::Footer;
            footer.group = node.group;
            footer.parent = id;
            addNode(footer);
        }
    }
}

// rowInParent is the child's position at insert time. A parent must therefore be added before its
// children.
int GroupingModel::addNode(Node node) {
    const int id = m_nodes.size();
    if (node.parent >= 0) {
        node.rowInParent = m_nodes[node.parent].children.size();
        m_nodes[node.parent].children.append(id);
    }
    m_nodes.append(std::move(node));
    return id;
}

const GroupingModel::Node& GroupingModel::nodeOf(const QModelIndex& index) const {
    // An invalid index stands for the root, node 0.
    return m_nodes[index.isValid() ? int(index.internalId()) : 0];
}

int GroupingModel::datasetRow(const QModelIndex& index) const {
    return index.isValid() ? nodeOf(index).row : -1;
}

QModelIndex GroupingModel::indexOfRow(int row, int column) const {
    const int id = m_nodeOfRow.value(row, -1);
    // Rows without a data node give an invalid index.
    return id < 0 ? QModelIndex() : createIndex(m_nodes[id].rowInParent, column, quintptr(id));
}

bool GroupingModel::isGroup(const QModelIndex& index) const {
    return index.isValid() && nodeOf(index).kind == Node::Group;
}

QString GroupingModel::groupKey(const QModelIndex& index) const {
    return isGroup(index) ? m_groups[nodeOf(index).group].key : QString();
}

QModelIndex GroupingModel::index(int row, int column, const QModelIndex& parent) const {
    // Only column 0 carries children.
    if (parent.isValid() && parent.column() != 0)
        return {};
    const Node& node = nodeOf(parent);
    if (row < 0 || row >= node.children.size() || column < 0 || column >= m_columns.size())
        return {};
    return createIndex(row, column, quintptr(node.children[row]));
}

QModelIndex GroupingModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    const int parentId = nodeOf(child).parent;
    // A parent id of 0 is the root, which is reported as an invalid index.
    if (parentId <= 0)
        return {};
    return createIndex(m_nodes[parentId].rowInParent, 0, quintptr(parentId));
}

int GroupingModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return m_nodes.isEmpty() ? 0 : nodeOf(parent).children.size();
}

int GroupingModel::columnCount(const QModelIndex&) const {
    return m_columns.size();
}

QVariant GroupingModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Node& node = nodeOf(index);
    // Maps the tree column to a list column; a data node's cell is answered entirely by the source
    // model.
    const int column = m_columns.value(index.column(), -1);
    switch (node.kind) {
    case Node::Data:
        return m_source.cellData(node.row, column, role);
    case Node::Group:
        if (role == Qt::DisplayRole && index.column() == 0)
            return m_groups[node.group].caption;
        break;
    // A summed column shows its total with two decimals. Column 0 shows the count only when it is
    // not itself summed, because the sum check comes first.
    case Node::Footer: {
        const ListAggregates::Totals& totals = m_groups[node.group].totals;
        const bool summed = totals.sums.contains(column);
        if (role == Qt::DisplayRole && summed)
            return RegionalFormats::formatNumber(totals.sums.value(column), 2);
        if (role == Qt::DisplayRole && index.column() == 0)
            return ListAggregates::countText(totals.count);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignVCenter | (summed ? Qt::AlignRight : Qt::AlignLeft));
        break;
    }
    case Node::Root:
        break;
    }
    // Group, footer and root nodes fall through to here, so their font role is always bold.
    if (role == Qt::FontRole) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}

QVariant GroupingModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size())
        return m_source.headerData(m_columns[section], orientation, role);
    return QAbstractItemModel::headerData(section, orientation, role);
}

Qt::ItemFlags GroupingModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Only the list's own rows can be chosen and opened; group and footer rows just open and close.
    return nodeOf(index).kind == Node::Data ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}

} // namespace mirava
