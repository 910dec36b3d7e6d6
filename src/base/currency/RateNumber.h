#pragma once

#include <QString>
#include <optional>

namespace mirava {

// How a rate read from a bank file becomes a number: every blank removed, read with a decimal comma
// and then with a decimal point, no thousands separators; and how it is rounded.
class RateNumber {
public:
    static std::optional<double> parse(const QString& text);
    // To `decimals` places, a half going to the even neighbour.
    static double round(double value, int decimals);
};

} // namespace mirava
