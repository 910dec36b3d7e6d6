#pragma once

#include "export/ExportTable.h"

#include <QString>

namespace mirava {

class TDDSet;

// The dataset's visible fields from its current record to its end, as a CSV file named after
// `fileName` (see CsvExportFileName). Opens the file after a pause when this workstation asks for
// it ("CSV formatini Open Office ile ac"). Returns the file written; throws MiravaError when it
// cannot be written.
QString ExportToCsv(const QString& fileName, const TDDSet& dataset);
QString ExportToCsv(const QString& fileName, const ExportTable& table);

// The name upper-cased without ".XLS" and ".RPR", then ".csv"; the folder part stays as it is.
QString CsvExportFileName(const QString& fileName);

} // namespace mirava
