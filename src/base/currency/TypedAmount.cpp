#include "currency/TypedAmount.h"

#include "foundation/RegionalFormats.h"

#include <cmath>

namespace mirava {

std::optional<double> TypedAmount(const QString& text) {
    if (text.trimmed().isEmpty())
        return 0.0;
    bool ok = false;
    const double value = RegionalFormats::parseNumber(text, &ok);
    // "inf" and "nan" parse as numbers, but no amount is either.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace mirava
