#pragma once

#include "data/TableSchema.h"
#include "data/lists/RowValues.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace mirava {

// The totals a list shows in its footers: the number of rows and the sum of every amount column,
// over the whole list or over one group's rows.
class ListAggregates {
public:
    struct Totals {
        int count = 0;
        QHash<int, double> sums{}; // by column
    };

    // Amounts and quantities (the floating-point columns) are summed; integer columns hold keys, codes,
    // numbers and flags, whose sum means nothing.
    static bool summed(const ColumnInfo& column);
    static QVector<int> summedColumns(const QVector<ColumnInfo>& columns);
    // Empty values count as rows and add nothing.
    static Totals compute(const QVector<int>& rows, const QVector<int>& columns, const RowValueAt& valueAt);
    static Totals compute(int rowCount, const QVector<int>& columns, const RowValueAt& valueAt);
    // The row count as a footer shows it: "Kayıt: 12".
    static QString countText(int count);
};

} // namespace mirava
