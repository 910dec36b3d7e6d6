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
    int currentRow() const override { return qMax(0, m_rows.current()); }

private:
    QueryResult m_rows;
};

class SetRows : public ReportDataset {
public:
    explicit SetRows(const TDDSet& set) : m_set(set) {}
    QStringList fieldNames() const override { return m_set.fieldNames(); }
    int rowCount() const override { return m_set.recordCount(); }
    QVariant value(int row, int column) const override { return m_set.value(row, column); }
    int currentRow() const override { return qMax(0, m_set.recNo()); }

private:
    const TDDSet& m_set;
};

} // namespace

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
    const QString key = name.toLower();
    if (!m_sets.contains(key))
        m_names.append(name);
    m_sets.insert(key, std::move(dataset));
}

const ReportDataset* ReportData::find(const QString& name) const {
    const auto it = m_sets.constFind(name.toLower());
    return it == m_sets.constEnd() ? nullptr : it->get();
}

QStringList ReportData::names() const {
    return m_names;
}

} // namespace mirava
