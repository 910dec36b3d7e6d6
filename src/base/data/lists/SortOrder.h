#pragma once

#include <QString>
#include <QVector>

namespace mirava {

// One sorted column of a list grid, in the grid's sorting order.
struct SortColumn {
    QString name{};
    bool descending = false;
    bool dataColumn = true; // false for looked-up and calculated columns, which the table lacks
};

// The list dataset's ORDER BY list from the grid's sorting, so the server sorts every row and not
// only the rows already read.
class SortOrder {
public:
    // Empty when no data column is sorted.
    static QString build(const QVector<SortColumn>& columns);
};

} // namespace mirava
