#pragma once

#include <QString>

namespace mirava {

// The decimal digits of a non-negative amount rounded half away from zero, the way an accountant
// rounds on paper. Rounding works on the fifteen significant digits a double holds reliably, so
// 1.005 rounds to 1.01 as typed rather than to 1.00 as stored in binary.
struct RoundedDecimal {
    QString integerDigits;  // without leading zeros: empty for amounts below one
    QString fractionDigits; // exactly as many as the decimals asked for

    static RoundedDecimal of(double magnitude, int decimals);
    bool isZero() const;
};

} // namespace mirava
