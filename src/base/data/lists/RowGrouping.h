#pragma once

#include "data/lists/RowValues.h"

#include <QString>
#include <QVector>

namespace mirava {

// One group of a grouped list: the rows sharing a value of the level's column, split further by the
// next level's column.
struct RowGroup {
    int column = -1;
    QVariant value{};
    QVector<int> rows{};          // every row of the group, in list order
    QVector<RowGroup> children{}; // empty at the last level
};

// Groups a list's rows by one or more columns, as a grid grouped by its column headers shows them:
// groups in ascending order of their value (empty values first), rows within a group in the list's
// own order, which is the order the server sorted them in.
class RowGrouping {
public:
    static QVector<RowGroup> build(int rowCount, const QVector<int>& columns, const RowValueAt& valueAt);
    // The caption of a group row: "ADI : AHMET (3)".
    static QString caption(const QString& columnCaption, const QString& valueText, int count);
    // Orders two values of one column: numbers by size, dates by time, texts alphabetically the
    // Turkish way; equal only when the values are the same.
    static int compare(const QVariant& a, const QVariant& b);
};

} // namespace mirava
