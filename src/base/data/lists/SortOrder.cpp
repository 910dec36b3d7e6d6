/*
 * Joins the named data columns in grid order and skips the rest: A ascending then B descending
 * gives "A,B DESC".
 */
#include "data/lists/SortOrder.h"

#include <QStringList>

namespace mirava {

QString SortOrder::build(const QVector<SortColumn>& columns) {
    QStringList order;
    for (const SortColumn& column : columns) {
        if (column.dataColumn && !column.name.isEmpty())
            order.append(column.descending ? column.name + " DESC" : column.name);
    }
    return order.join(',');
}

} // namespace mirava
