#pragma once

#include <QString>

namespace mirava {

// Formats a value by a display format such as "#,##0.00 (B) ; #,##0.00 (A) ; '-'" with Turkish
// separators. Up to three ';'-separated sections serve positive, negative and zero values; a
// missing or empty one falls back to the first, which then puts a "-" before negatives.
QString FormatFloat(const QString& pattern, double value);

} // namespace mirava
