#pragma once

#include "export/ExportTable.h"

#include <QByteArray>

namespace mirava {

// An ExportTable as plain UTF-8 text: the title, then captions and shown texts in aligned columns.
class TextExport {
public:
    static QByteArray content(const ExportTable& table, const QString& title);
};

} // namespace mirava
