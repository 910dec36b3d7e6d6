#pragma once

#include "export/ExportTable.h"

#include <QString>

namespace mirava {

// Rows as spreadsheets paste them: a header line of the column captions, then one line per row,
// cells separated by tabs. A cell holding a tab, a line break or a quote is quoted, quotes doubled.
class ClipboardText {
public:
    static QString fromTable(const ExportTable& table);
};

} // namespace mirava
