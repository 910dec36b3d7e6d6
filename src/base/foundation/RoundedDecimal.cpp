/*
 * Rounds a double to a fixed number of decimals on its decimal digits rather than on its binary
 * value, and returns the integer and fraction digit strings separately.
 */
#include "foundation/RoundedDecimal.h"

#include <algorithm>
#include <cmath>

namespace mirava {

namespace {

constexpr int significantDigits = 15;

// Adds one unit in the last place; false when the carry runs off the front ("999" → "000").
bool IncrementDigits(QString& digits) {
    // Walks from the last digit toward the first, turning each 9 into 0, until it finds a digit it
    // can raise.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return true;
        }
        digits[i] = u'0';
    }
    return false;
}

} // namespace

RoundedDecimal RoundedDecimal::of(double magnitude, int decimals) {
    decimals = std::max(decimals, 0);
    // Infinity and NaN have no digits; they come out as zero rather than as garbage.
    const double value = std::isfinite(magnitude) ? std::fabs(magnitude) : 0.0;
    // For 1.005 this gives "1.00500000000000e+00": fifteen significant digits and an exponent.
    const QString scientific = QString::number(value, 'e', significantDigits - 1);
    const qsizetype exponentAt = scientific.indexOf(u'e');
    // These are the digits without the point, "100500000000000"; integerLength is the exponent
    // plus one, 1 here.
    QString digits = scientific.left(1) + scientific.mid(2, exponentAt - 2);
    qsizetype integerLength = scientific.mid(exponentAt + 1).toInt() + 1;
    // For 0.004 the exponent is -3, so integerLength is -2. Three zeros are prepended to give
    // "000400…" and integerLength becomes 1.
    if (integerLength < 1) {
        digits.prepend(QString(1 - integerLength, u'0'));
        integerLength = 1;
    }
    const qsizetype kept = integerLength + decimals;
    if (digits.size() <= kept)
        digits.append(QString(kept + 1 - digits.size(), u'0'));
    // For 1.005 with 2 decimals, kept is 3 and digits[3] is '5', so "100" rises to "101", giving
    // "1" and "01".
    const bool roundsUp = digits[kept] >= u'5';
    digits.truncate(kept);
    if (roundsUp && !IncrementDigits(digits)) {
        // For 999.5 with 0 decimals, "999" overflows to "000", so a leading 1 is added and the
        // result is "1000".
        digits.prepend(u'1');
        ++integerLength;
    }
    QString integerDigits = digits.left(integerLength);
    // Stripping the zeros leaves integerDigits empty for amounts below one, for example 0.004
    // rounded to 2 decimals.
    while (integerDigits.startsWith(u'0'))
        integerDigits.remove(0, 1);
    return {integerDigits, digits.mid(integerLength)};
}

bool RoundedDecimal::isZero() const {
    return integerDigits.isEmpty() && std::all_of(fractionDigits.cbegin(), fractionDigits.cend(),
                                                  [](QChar digit) { return digit == u'0'; });
}

} // namespace mirava
