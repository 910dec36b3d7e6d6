#pragma once

#include "data/TDDSet.h"
#include "data/TDDSetModel.h"
#include "data/lists/FilterCriteria.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <QTimer>
#include <QWidget>

class QAbstractItemView;
class QHeaderView;
class QLineEdit;
class QTreeView;
class QVBoxLayout;

namespace mirava {

class GridFilterBox;
class GridFooter;
class GridGrouping;
class GridNavigator;
class MemoryFilterProxy;
class TDDSet;
class TDDSetModel;

// The grid every list uses: a table over a dataset with a filter row above it. What is typed in the
// filter row and every header click becomes SQL for the dataset (the owner reloads the list), so
// filters and sorting always see every row on the server, not only the rows already read.
class TDBGrid : public QWidget {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    void setDataset(TDDSet* dataset);
    TDDSet* dataset() const { return m_dataset; }
    TDDSetModel* model() const { return m_model; }
    QTableView* view() const { return m_view; }

    // A cell editor still open hands its value to the dataset and closes, as leaving the cell does.
    void commitEdit();

    void setFilterRowVisible(bool visible);
    bool filterRowVisible() const;
    void setEditable(bool editable);
    void setCaption(const QString& field, const QString& caption);
    // "HH:MM" on a date-time column: the cells show the clock time and the filter row compares it.
    void setDisplayFormat(const QString& field, const QString& format);
    // How a row looks beyond its values, kept when the grid is given another dataset.
    void setRowLook(TDDSetModel::RowLook look);
    // Only these fields show as columns (every field while empty), also after the list is read again;
    // the dataset still holds the others for the card.
    void setShownFields(const QStringList& fields);
    // Shows exactly these columns, in this order, under these captions.
    template <typename Columns> void showColumns(const Columns& fieldsAndCaptions) {
        QStringList shown;
        for (const auto& [field, caption] : fieldsAndCaptions) {
            shown.append(QString::fromUtf8(field));
            setCaption(QString::fromUtf8(field), QString::fromUtf8(caption));
        }
        setShownFields(shown);
    }
    // Lookup and calculated columns are shown but never sorted on the server.
    void setDataColumn(const QString& field, bool data);
    // A column showing a value of another table: its filter becomes a sub-select on that table.
    void setLookup(const QString& field, const FilterItem::Lookup& lookup);
    bool isLookup(const QString& field) const { return m_lookups.contains(field.toUpper()); }
    bool isDataColumn(const QString& field) const { return m_dataColumns.value(field.toUpper(), true); }

    // The filter row as criteria (active items only).
    FilterList criteria() const;
    // Types a filter into a column's cell, as a person would (used by screens and tests).
    void setFilterText(const QString& field, const QString& text);
    QString filterText(const QString& field) const;
    QLineEdit* filterEditor(const QString& field) const;
    void clearFilters();

    // The sorted columns in sorting order (column, descending). Setting them shows the arrow and
    // hands the order to the owner as a header click does; an empty list only clears the arrow.
    QVector<QPair<QString, bool>> sorting() const { return m_sorting; }
    void setSorting(const QVector<QPair<QString, bool>>& sorting);

    QList<int> selectedRows() const;
    void selectRow(int row);
    void selectAllRows();
    void clearSelection();

    // Grouping by columns dragged into the group-by box: the fields, outermost first (empty: the list
    // is not grouped). Grouping shows the box; hiding the box removes every level.
    QStringList groupedFields() const;
    void setGroupedFields(const QStringList& fields);
    void setGroupBoxVisible(bool visible);
    bool groupBoxVisible() const;
    void setGroupFootersVisible(bool visible);
    bool groupFootersVisible() const;
    // The tree of groups while the list is grouped, else null.
    QTreeView* groupView() const;
    void expandAllGroups();

    // The footer with the row count and the sums of the amount columns. It totals the rows the
    // dataset holds: its owner reads the list without a row limit while it shows.
    void setFooterVisible(bool visible);
    bool footerVisible() const;
    QString footerText(const QString& field) const;

    // The line telling the filter in words: shown always, or only while the list is filtered.
    void setFilterBoxAlwaysShown(bool always);
    bool filterBoxAlwaysShown() const;
    QString filterDescription() const;

    // Rows handed to the view in chunks as it scrolls instead of all at once.
    void setFetchOnDemand(bool onDemand);
    bool fetchOnDemand() const;

    // The filter row filters the rows already read instead of asking the owner to read again; it
    // starts hidden and filters only while shown.
    void setMemoryFiltering(bool memory);
    void setNavigatorVisible(bool visible);
    GridNavigator* navigator() const { return m_navigator; }
    // Columns share the grid's width instead of keeping their own.
    void setAutoColumnWidth(bool on);
    bool autoColumnWidth() const { return m_autoColumnWidth; }

Q_SIGNALS:
    // The filter row changed; the owner translates and reloads.
    void filterChanged();
    // The header's sorting changed: the ORDER BY text for the dataset (empty: no data column sorted).
    void orderChanged(const QString& order);
    // Enter on the last column of a data row: the owner adds a row.
    void addRequested();
    void rowActivated(int row);
    void groupingChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildFilterRow();
    void layoutFilterRow();
    void fitSectionToCaption(int column);
    void headerClicked(int section, Qt::KeyboardModifiers modifiers);
    void criteriaChanged();
    void describeFilter(const FilterList& criteria);
    void followActiveView();
    // The table, or the tree of groups while the list is grouped.
    QAbstractItemView* activeView() const;
    QHeaderView* activeHeader() const;
    int sectionOf(int column) const;
    int datasetRow(const QModelIndex& index) const;
    QModelIndex viewIndex(int row, int column) const;
    void announceOrder();

    QPointer<TDDSet> m_dataset;
    TDDSetModel* m_model = nullptr;
    QTableView* m_view = nullptr;
    QWidget* m_filterRow = nullptr;
    QHash<QString, QLineEdit*> m_filterEdits;
    QHash<QString, QString> m_captions;
    QHash<QString, QString> m_displayFormats;
    TDDSetModel::RowLook m_rowLook;
    QStringList m_shownFields;
    QHash<QString, bool> m_dataColumns;
    QHash<QString, FilterItem::Lookup> m_lookups;
    QVector<QPair<QString, bool>> m_sorting; // column, descending
    QTimer m_filterDelay;
    bool m_editable = false;
    QVBoxLayout* m_bottom = nullptr;
    GridGrouping* m_grouping = nullptr;
    GridFooter* m_footer = nullptr;
    GridFilterBox* m_filterBox = nullptr;
    GridNavigator* m_navigator = nullptr;
    MemoryFilterProxy* m_memoryFilter = nullptr;
    bool m_memoryFiltering = false;
    bool m_autoColumnWidth = false;
};

} // namespace mirava
