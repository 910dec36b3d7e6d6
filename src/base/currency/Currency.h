#pragma once

#include <QString>

namespace mirava {

// One row of the currency list.
struct Currency {
    QString code;     // KODU
    QString name;     // ADI
    QString bankCode; // TCMBKODU
};

} // namespace mirava
