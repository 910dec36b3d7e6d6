#pragma once

#include "data/lists/ListAggregates.h"
#include "data/lists/RowGrouping.h"

#include <QAbstractItemModel>
#include <QVector>

namespace mirava {

class TDDSetModel;

// A list grouped by one or more of its columns, for a tree view: group rows ("ADI : AHMET (3)") hold
// the rows of their value, optionally closed by a footer row with the group's totals. The grouped
// columns leave the view; every other column is the list's own. Any change of the list's rows
// regroups it.
class GroupingModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit GroupingModel(TDDSetModel& source, QObject* parent = nullptr);

    // The grouped fields, outermost first; fields the list does not have are left out.
    void setGroupFields(const QStringList& fields);
    void setGroupFooters(bool shown);
    bool groupFooters() const { return m_groupFooters; }

    // The list row a tree row shows, or -1 for group and footer rows.
    int datasetRow(const QModelIndex& index) const;
    QModelIndex indexOfRow(int row, int column = 0) const;
    // The tree column of a list column (-1 while it is grouped), and back.
    int columnOf(int datasetColumn) const { return m_columnOf.value(datasetColumn, -1); }
    int datasetColumn(int column) const { return m_columns.value(column, -1); }
    bool isGroup(const QModelIndex& index) const;
    // Names a group by its values from the top level down, so a regrouped list can open it again.
    QString groupKey(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Node {
        enum Kind { Root, Group, Data, Footer } kind = Root;
        int parent = -1;
        int rowInParent = 0;
        int row = -1;   // the list row of a data node
        int group = -1; // the group of a group or footer node
        QVector<int> children{};
    };
    struct Group {
        QString caption;
        QString key;
        ListAggregates::Totals totals;
    };

    void regroup();
    void addGroups(int parentNode, const QVector<RowGroup>& groups, const QString& parentKey);
    int addNode(Node node);
    const Node& nodeOf(const QModelIndex& index) const;

    TDDSetModel& m_source;
    QStringList m_groupFields;
    QVector<int> m_columns; // tree column → list column
    QHash<int, int> m_columnOf;
    QVector<int> m_summed;
    bool m_groupFooters = false;
    QVector<Node> m_nodes;
    QVector<Group> m_groups;
    QVector<int> m_nodeOfRow;
};

} // namespace mirava
