#pragma once

#include <QString>

namespace mirava {

// One currency's rates as a central bank's file states them. The values stay text exactly as the file
// has them, trimmed; an empty element gives an empty text. Turning them into numbers is the transfer's
// business, with its own rule and its own error.
struct BankRate {
    QString code;
    QString name;
    QString forexBuying;
    QString forexSelling;
    QString banknoteBuying;
    QString banknoteSelling;
    int unit = 1;

    // Without a forex buying rate a currency is not imported, whatever else the file gives for it.
    bool hasBuyingRate() const { return !code.trimmed().isEmpty() && !forexBuying.trimmed().isEmpty(); }
};

} // namespace mirava
