#pragma once

#include <QString>
#include <optional>

namespace mirava {

// An amount typed into a calculator field, read as the program reads numbers ("1.234,5" or
// "1234.5"); an empty field counts as 0. Empty when the text is no finite number.
std::optional<double> TypedAmount(const QString& text);

} // namespace mirava
