#pragma once

#include "export/ExportTable.h"

#include <QString>

namespace mirava {

class TDDSet;

// The dataset export of reports and of "Mirava Excele Gönder": every row of the dataset's visible
// fields in a sheet named after the title, under a heading of product, date, time and title.
// This workstation's settings of section "Excel" choose a CSV file instead ("CSV formatinda
// kaydet") or saving in "EXPORT/" without showing it ("Exceli acmadan kaydet"); otherwise the
// sheet is written to "Temp/" and opened with the desktop's program, as a new unsaved workbook
// would be shown. Returns the file written; throws MiravaError when nothing could be written.
QString ExportToSpreadsheet(const TDDSet& dataset, const QString& title);
QString ExportToSpreadsheet(const ExportTable& table, const QString& title);
// The same sheet written to `file`, never opened; throws MiravaError when it cannot be written.
void ExportToSpreadsheetFile(const ExportTable& table, const QString& title, const QString& file);

} // namespace mirava
