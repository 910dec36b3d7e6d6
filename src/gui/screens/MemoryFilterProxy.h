#pragma once

#include "data/lists/FilterCriteria.h"

#include <QSortFilterProxyModel>

namespace mirava {

class TDDSet;

// Shows only the rows of a dataset that its grid's filter row lets through, filtering the rows already
// read instead of reading again. The row being edited stays in view until the filter changes, so a
// new or changed line does not vanish under the user's hands.
class MemoryFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    MemoryFilterProxy(TDDSet& dataset, QObject* parent = nullptr);

    void setCriteria(const FilterList& criteria);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    TDDSet& m_dataset;
    FilterList m_criteria;
};

} // namespace mirava
