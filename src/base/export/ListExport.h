#pragma once

#include "export/ExportFileName.h"
#include "export/ExportTable.h"

#include <QString>

namespace mirava {

// The list tools "Listeyi Excel e Gonder", "Listeyi HTML Gönder", "Listeyi XML e Gönder" and
// "Listeyi Text Olarak Gönder": the rows a grid shows, written into the user's export folder under
// the window caption and opened with the desktop's program after a pause.
class ListExport {
public:
    enum class Kind { Spreadsheet, Html, Xml, Text };

    // Returns the file written; throws MiravaError when it cannot be written.
    static QString run(Kind kind, const ExportTable& table, const QString& caption,
                       const ExportFileName::RandomSource& random = {});
};

} // namespace mirava
