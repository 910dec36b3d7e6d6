#pragma once

#include "export/ExportTable.h"

#include <QByteArray>

namespace mirava {

// An ExportTable as a UTF-8 HTML page: the title as heading, a table of captions and shown texts
// (numbers right-aligned, cell backgrounds kept), every text escaped.
class HtmlExport {
public:
    static QByteArray content(const ExportTable& table, const QString& title);
};

} // namespace mirava
