#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

class QHeaderView;
class QTableView;
class QTreeView;
class QVBoxLayout;

namespace mirava {

class GroupByBox;
class GroupingModel;
class TDDSetModel;

// Grouping of a grid's list: the group-by box above it, the header drags that fill it and, while the
// list is grouped, a tree of groups shown instead of the grid's table. The table stays the grid's
// view for everything else, so an ungrouped list pays nothing for this.
class GridGrouping : public QObject {
    Q_OBJECT
public:
    // `layout` is the grid's own; the box goes first, the tree right after the table.
    GridGrouping(QTableView& table, QVBoxLayout& layout, QObject* parent = nullptr);

    void setModel(TDDSetModel* model);
    QStringList fields() const { return m_fields; }
    void setFields(const QStringList& fields);
    void setBoxVisible(bool visible);
    bool boxVisible() const;
    void setGroupFooters(bool shown);
    bool groupFooters() const { return m_groupFooters; }

    bool grouped() const { return !m_fields.isEmpty() && m_tree; }
    QTreeView* tree() const { return m_tree; }
    GroupingModel* model() const { return m_model; }
    GroupByBox* box() const { return m_box; }
    // The tree column of a list column, -1 while it is grouped.
    int sectionOf(int datasetColumn) const;
    QList<int> selectedRows() const;
    void expandAll();

Q_SIGNALS:
    void fieldsChanged();
    void rowActivated(int row);
    void headerClicked(int datasetColumn);
    // The tree's columns moved or changed size: whatever lines up with them follows.
    void geometryChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensureWidgets();
    void showTree();
    void dropped(const QString& field, int level);
    void rememberExpanded();
    void restoreExpanded();
    QString captionOf(const QString& field) const;

    QTableView& m_table;
    QVBoxLayout& m_layout;
    QPointer<TDDSetModel> m_source;
    GroupByBox* m_box = nullptr;
    QTreeView* m_tree = nullptr;
    GroupingModel* m_model = nullptr;
    QStringList m_fields;
    QSet<QString> m_expanded;
    bool m_groupFooters = false;
    int m_pressedSection = -1;
    QPointer<QWidget> m_tableHeaderViewport;
    QPointer<QWidget> m_treeHeaderViewport;
};

} // namespace mirava
