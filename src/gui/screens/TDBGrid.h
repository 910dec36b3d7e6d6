#pragma once

#include "data/TDDSet.h"
#include "data/lists/FilterCriteria.h"

#include <QHash>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QWidget>

class QLineEdit;

namespace mirava {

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

    void setFilterRowVisible(bool visible);
    bool filterRowVisible() const;
    void setEditable(bool editable);
    void setCaption(const QString& field, const QString& caption);
    // Lookup and calculated columns are shown but never sorted on the server.
    void setDataColumn(const QString& field, bool data);
    // A column showing a value of another table: its filter becomes a sub-select on that table.
    void setLookup(const QString& field, const FilterItem::Lookup& lookup);

    // The filter row as criteria (active items only).
    FilterList criteria() const;
    // Types a filter into a column's cell, as a person would (used by screens and tests).
    void setFilterText(const QString& field, const QString& text);
    QString filterText(const QString& field) const;
    QLineEdit* filterEditor(const QString& field) const;
    void clearFilters();

    QList<int> selectedRows() const;
    void selectRow(int row);
    void selectAllRows();
    void clearSelection();

Q_SIGNALS:
    // The filter row changed; the owner translates and reloads.
    void filterChanged();
    // The header's sorting changed: the ORDER BY text for the dataset (empty: no data column sorted).
    void orderChanged(const QString& order);
    // Enter on the last column of a data row: the owner adds a row.
    void addRequested();
    void rowActivated(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildFilterRow();
    void layoutFilterRow();
    void headerClicked(int section, Qt::KeyboardModifiers modifiers);

    QPointer<TDDSet> m_dataset;
    TDDSetModel* m_model = nullptr;
    QTableView* m_view = nullptr;
    QWidget* m_filterRow = nullptr;
    QHash<QString, QLineEdit*> m_filterEdits;
    QHash<QString, QString> m_captions;
    QHash<QString, bool> m_dataColumns;
    QHash<QString, FilterItem::Lookup> m_lookups;
    QVector<QPair<QString, bool>> m_sorting; // column, descending
    QTimer m_filterDelay;
    bool m_editable = false;
};

} // namespace mirava
