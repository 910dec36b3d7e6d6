#pragma once

#include "export/ExportTable.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace mirava {

// The rows above a dataset export: product and business title at the left, date and time over the
// last column, then the title across every column.
struct SpreadsheetHeading {
    QString product;
    QString businessTitle;
    QDateTime printedAt;
    QString title;
};

struct SpreadsheetOptions {
    QString sheetName; // empty: the spreadsheet's own default
    // Numbers as the grid formats them instead of native numbers.
    bool numbersAsText = false;
    // Cell backgrounds of the table painted into the sheet.
    bool backgrounds = true;
    std::optional<SpreadsheetHeading> heading;
};

// Writes an ExportTable to an .xlsx file: a bold header row of captions, then the rows with native
// numbers (amounts as "#,##0.00") and real dates, empty cells left empty and the columns as wide
// as their texts. Rows are streamed to disk, so a large list needs little memory.
class SpreadsheetWriter {
public:
    explicit SpreadsheetWriter(SpreadsheetOptions options);

    // False with `error` set when the file cannot be written.
    bool write(const ExportTable& table, const QString& fileName, QString* error = nullptr) const;

    // The heading takes rows 1 to 3 and a blank row 4; the caption row follows.
    static constexpr int kHeadingRows = 4;

private:
    SpreadsheetOptions m_options;
};

} // namespace mirava
