#pragma once

#include "export/ExportTable.h"

#include <QList>

namespace mirava {

class TDBGrid;

// What a grid shows, ready for the exporters, the printout and the clipboard: its visible columns
// in the order the user arranged them, the dataset's rows (all of them, whatever grouping shows),
// native values beside the texts exactly as the cells display them, and painted backgrounds.
class GridExportTable {
public:
    static ExportTable build(const TDBGrid& grid);
    // Only the given dataset rows, in the order given.
    static ExportTable build(const TDBGrid& grid, const QList<int>& rows);
    // The on-screen widths of the columns of build(), in the same order.
    static QVector<int> columnWidths(const TDBGrid& grid);
};

} // namespace mirava
