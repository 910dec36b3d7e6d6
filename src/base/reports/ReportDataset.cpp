/*
 * Wraps a query result or a screen's dataset as a ReportDataset that the report reads by row and
 * column, and collects the named datasets of one run in ReportData. Query rows are held in a
 * QueryResult member and a screen's rows are copied value by value when wrapped, so neither
 * wrapper reads its source afterwards. at() shares rows that already exist through a shared
 * pointer and changes only the current row.
 */
#include "reports/ReportDataset.h"

#include "data/QueryResult.h"
#include "data/TDDSet.h"

namespace mirava {

namespace {

class QueryRows : public ReportDataset {
public:
    explicit QueryRows(const QueryResult& rows) : m_rows(rows) {}
    QStringList fieldNames() const override { return m_rows.fieldNames(); }
    int rowCount() const override { return m_rows.rowCount(); }
    QVariant value(int row, int column) const override { return m_rows.value(row, column); }
    // A negative current row of the query reads as the first row.
    int currentRow() const override { return qMax(0, m_rows.current()); }

private:
    QueryResult m_rows;
};

// A copy of a screen's rows: a preview may outlive the screen that printed it.
class SetRows : public ReportDataset {
public:
    // Copies every value and the current row up front, a negative recNo becoming 0; the work grows
    // with rows times fields.
    explicit SetRows(const TDDSet& set) : m_fields(set.fieldNames()), m_current(qMax(0, set.recNo())) {
        m_rows.reserve(set.recordCount());
        for (int row = 0; row < set.recordCount(); ++row) {
            QVector<QVariant> values;
            values.reserve(m_fields.size());
            for (int column = 0; column < m_fields.size(); ++column)
                values.append(set.value(row, column));
            m_rows.append(values);
        }
    }
    QStringList fieldNames() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    // No bounds check: row and column must lie within rowCount() and fieldNames().
    QVariant value(int row, int column) const override { return m_rows[row][column]; }
    int currentRow() const override { return m_current; }

private:
    QStringList m_fields;
    QVector<QVector<QVariant>> m_rows;
    int m_current;
};

// Another current row over rows held elsewhere, which stay alive as long as this view does.
class RowsAt : public ReportDataset {
public:
    RowsAt(std::shared_ptr<const ReportDataset> rows, int current)
        : m_rows(std::move(rows)), m_current(current) {}
    QStringList fieldNames() const override { return m_rows->fieldNames(); }
    int rowCount() const override { return m_rows->rowCount(); }
    QVariant value(int row, int column) const override { return m_rows->value(row, column); }
    int currentRow() const override { return m_current; }

private:
    std::shared_ptr<const ReportDataset> m_rows;
    int m_current;
};

} // namespace

std::shared_ptr<ReportDataset> ReportDataset::at(std::shared_ptr<const ReportDataset> rows, int currentRow) {
    // A negative row is raised to 0; a row past the end is passed on unchanged.
    return std::make_shared<RowsAt>(std::move(rows), qMax(0, currentRow));
}

// Built on the first call from fieldNames() with upper-case keys, so "adi", "Adi" and "ADI" find
// the same column; with two fields of one name the later index wins, and an unknown name gives -1.
int ReportDataset::fieldIndex(const QString& name) const {
    if (m_index.isEmpty()) {
        const QStringList names = fieldNames();
        for (int i = 0; i < names.size(); ++i)
            m_index.insert(names[i].toUpper(), i);
    }
    return m_index.value(name.toUpper(), -1);
}

std::shared_ptr<ReportDataset> ReportDataset::of(const QueryResult& rows) {
    return std::make_shared<QueryRows>(rows);
}

std::shared_ptr<ReportDataset> ReportDataset::of(const TDDSet& set) {
    return std::make_shared<SetRows>(set);
}

void ReportData::set(const QString& name, std::shared_ptr<ReportDataset> dataset) {
    // Setting a name again, in any case, replaces the dataset but keeps the first spelling and its
    // place in names().
    const QString key = name.toLower();
    if (!m_sets.contains(key))
        m_names.append(name);
    m_sets.insert(key, std::move(dataset));
}

const ReportDataset* ReportData::find(const QString& name) const {
    // Looked up lower-cased, so "FRDB" finds what was set as "frDB".
    const auto it = m_sets.constFind(name.toLower());
    return it == m_sets.constEnd() ? nullptr : it->get();
}

QStringList ReportData::names() const {
    return m_names;
}

} // namespace mirava
