/*
 * Turns a bank's rate text into a number and rounds rates to a fixed count of decimals.
 */
#include "currency/RateNumber.h"

#include <QLocale>
#include <cmath>

namespace mirava {

std::optional<double> RateNumber::parse(const QString& text) {
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    if (compact.isEmpty())
        return std::nullopt;
    QLocale comma(QLocale::Turkish, QLocale::Turkey);
    comma.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    // Dots become commas first, so "21.3456" and "21,3456" both read as 21.3456, while "1.234,5"
    // becomes "1,234,5" and fails.
    double value = comma.toDouble(QString(compact).replace(u'.', u','), &ok);
    if (ok)
        return value;
    QLocale point = QLocale::c();
    point.setNumberOptions(QLocale::RejectGroupSeparator);
    // The second try turns "1.234,5" into "1.234.5", which also fails, so grouped thousands give
    // nullopt.
    value = point.toDouble(QString(compact).replace(u',', u'.'), &ok);
    if (ok)
        return value;
    return std::nullopt;
}

double RateNumber::round(double value, int decimals) {
    // Example: round(0.125, 2) scales to 12.5, which goes to 12, giving 0.12.
    const double scale = std::pow(10.0, decimals);
    // The default rounding mode takes a half to the even neighbour.
    return std::nearbyint(value * scale) / scale;
}

} // namespace mirava
