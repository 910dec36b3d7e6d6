/*
 * Filters the rows a dataset already holds against a criteria list. setCriteria stores the list
 * and re-runs the filter, and filterAcceptsRow reads each cell of a row by column name from the
 * dataset.
 */
#include "screens/MemoryFilterProxy.h"

#include "data/TDDSet.h"
#include "data/lists/MemoryRowFilter.h"

namespace mirava {

MemoryFilterProxy::MemoryFilterProxy(TDDSet& dataset, QObject* parent)
    : QSortFilterProxyModel(parent), m_dataset(dataset) {
    // Source changes do not re-run the filter; only setCriteria does.
    setDynamicSortFilter(false);
}

void MemoryFilterProxy::setCriteria(const FilterList& criteria) {
    m_criteria = criteria;
    invalidateFilter();
}

bool MemoryFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    if (m_criteria.nodes.isEmpty())
        return true;
    // While the dataset is not browsing, its current row passes whatever it holds.
    if (m_dataset.state() != TDDSet::State::Browse && sourceRow == m_dataset.recNo())
        return true;
    return MemoryRowFilter::matches(m_criteria, [this, sourceRow](const QString& column) {
        const int index = m_dataset.fieldIndex(column);
        return index < 0 ? QVariant() : m_dataset.value(sourceRow, index);
    });
}

} // namespace mirava
