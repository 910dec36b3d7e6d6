/*
 * Counts rows and sums the floating-point columns for a whole list or one group. summedColumns
 * picks the column indexes, and compute reads each value through valueAt, row by row.
 */
#include "data/lists/ListAggregates.h"

#include <numeric>

namespace mirava {

bool ListAggregates::summed(const ColumnInfo& column) {
    return column.kind == ColumnKind::Float || column.kind == ColumnKind::Bcd;
}

QVector<int> ListAggregates::summedColumns(const QVector<ColumnInfo>& columns) {
    QVector<int> result;
    for (int c = 0; c < columns.size(); ++c) {
        if (summed(columns[c]))
            result.append(c);
    }
    return result;
}

ListAggregates::Totals ListAggregates::compute(const QVector<int>& rows, const QVector<int>& columns,
                                               const RowValueAt& valueAt) {
    Totals totals;
    // Every row counts, empty ones included.
    totals.count = rows.size();
    for (int column : columns) {
        // A long list of amounts with cents: the wider sum keeps the total to the cent.
        long double sum = 0;
        for (int row : rows) {
            const QVariant value = valueAt(row, column);
            if (!value.isNull())
                sum += value.toDouble();
        }
        // A column with no rows still gets an entry of 0.
        totals.sums.insert(column, static_cast<double>(sum));
    }
    return totals;
}

ListAggregates::Totals ListAggregates::compute(int rowCount, const QVector<int>& columns,
                                               const RowValueAt& valueAt) {
    // A negative count reads as no rows; otherwise the rows are 0 to rowCount-1.
    QVector<int> rows(std::max(0, rowCount));
    std::iota(rows.begin(), rows.end(), 0);
    return compute(rows, columns, valueAt);
}

QString ListAggregates::countText(int count) {
    return QStringLiteral("Kayıt: %1").arg(count);
}

} // namespace mirava
