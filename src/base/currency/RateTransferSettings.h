#pragma once

#include <QString>

namespace mirava {

class TFSDM;

// The working parameters that shape imported rates: their decimals and the business's commission.
struct RateTransferSettings {
    int decimals = 4;
    QString commissionText = QStringLiteral("3");
    bool commissionOnBanknotes = false;
    // The buying rate is divided by (1 + p) instead of being multiplied by (1 - p).
    bool commissionIncluded = true;
    QString kur3Column;

    static RateTransferSettings read(TFSDM& dm);
    // The percentage as a decimal number, 3 when it cannot be read.
    double commissionPercent() const;
    // The percentage as a whole number, 3 when it is not one.
    int wholeCommissionPercent() const;
};

} // namespace mirava
