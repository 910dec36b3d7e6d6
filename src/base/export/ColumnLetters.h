#pragma once

#include <QString>
#include <optional>

namespace mirava {

// Spreadsheet column letters: 1 to 26 are A to Z, then AA, AB, … up to ZZ (702). The heading of an
// export is laid out by these letters, so a wider export is refused instead of mislabelled.
class ColumnLetters {
public:
    static constexpr int kMaxColumn = 26 + 26 * 26;
    // Empty for a column outside 1..kMaxColumn.
    static std::optional<QString> of(int column);
};

} // namespace mirava
