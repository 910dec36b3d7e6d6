#pragma once

#include <QList>

namespace mirava {

class ReportDataset;

// The columns a chart of a query's rows is drawn from: one column names the points, the others give
// their values.
struct ChartColumns {
    int label = -1; // none: the points are numbered
    QList<int> values;

    // What the chart starts with: the first text or date column as the names (a date comes as text
    // from the embedded engine and as a date from the server, and names the points on both) and
    // every numeric column as values, except record keys (columns ending in "ID"), which are no
    // quantities.
    static ChartColumns defaults(const ReportDataset& rows);
    // A column is numeric, or text or date, by its first value that is not null.
    static bool isNumeric(const ReportDataset& rows, int column);
    static bool isName(const ReportDataset& rows, int column);
};

} // namespace mirava
