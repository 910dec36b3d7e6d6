#pragma once

#include <QStringList>
#include <QVariant>
#include <functional>

#include "export/ExportTable.h"

namespace mirava {

class QueryResult;
class TDDSet;

// Fills an ExportTable from what the program holds: a dataset's visible fields or a query's rows,
// with the texts the list grid would show beside the native values.
class ExportTableBuilder {
public:
    // The dataset's visible fields, rows from `firstRow` to the end; captions are the field names.
    static ExportTable fromDataset(const TDDSet& dataset, int firstRow = 0);
    // Every column of the query. The embedded database hands dates over as text, so a column whose
    // every value is such a text is taken as a date column.
    static ExportTable fromQuery(const QueryResult& rows);
    // Rows read cell by cell (row, column), with the same reading of dates given as text.
    using CellValue = std::function<QVariant(int, int)>;
    static ExportTable fromValues(const QStringList& fields, int rowCount, const CellValue& cell);
};

} // namespace mirava
