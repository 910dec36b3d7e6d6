#pragma once

#include "export/ExportTable.h"

#include <QByteArray>

namespace mirava {

// An ExportTable as the CSV text spreadsheets read: field names, then the shown texts, each in
// double quotes and followed by ";". UTF-8 with a byte-order mark, so that a spreadsheet reads the
// Turkish letters without asking for the encoding; lines end in CR LF.
class CsvExport {
public:
    static QByteArray content(const ExportTable& table);
};

} // namespace mirava
