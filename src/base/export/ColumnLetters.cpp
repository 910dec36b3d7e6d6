/*
 * Maps a 1-based column number to one or two spreadsheet letters.
 */
#include "export/ColumnLetters.h"

namespace mirava {

std::optional<QString> ColumnLetters::of(int column) {
    if (column < 1 || column > kMaxColumn)
        return std::nullopt;
    if (column <= 26)
        return QString(QChar('A' + column - 1));
    // 28 gives rest 1, so A then B, "AB"; 702 gives rest 675, so Z then Z.
    const int rest = column - 27;
    return QString(QChar('A' + rest / 26)) + QChar('A' + rest % 26);
}

} // namespace mirava
