#pragma once

#include <QString>

namespace mirava::test {

// The text of a PDF as `pdftotext -layout` reads it back: of one page (from 1), or of all pages.
QString PdfText(const QString& path, int page = 0);
// The number of pages `pdfinfo` finds.
int PdfPageCount(const QString& path);

} // namespace mirava::test
