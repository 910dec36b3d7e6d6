#pragma once

#include "data/lists/FilterCriteria.h"

#include <optional>

namespace mirava {

// What a person types into a cell of a list's filter row, read as one condition of the column:
//   "ahm"            starts with (text), equals (numbers, dates)
//   "<>x", ">=5", "<10", "=x"   an operator before the value
//   "1..9", "01.01.2026..31.01.2026"   a range
//   "=" alone / "<>" alone      no value / any value
//   "Evet"/"Hayır" (or 1/0)     on a flag column
// A text that does not fit the column (a word in a date column) gives no condition.
class FilterRowText {
public:
    static std::optional<FilterItem> parse(const QString& column, ColumnKind kind, const QString& text,
                                           const QString& displayFormat = {});
    // The date of a date cell one day later (or earlier); an empty cell starts from today.
    static QString stepDate(const QString& text, int days, const QDate& today);
    static QString dateText(const QDate& date);
};

} // namespace mirava
