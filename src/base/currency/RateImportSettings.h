#pragma once

#include "currency/RateFileChoice.h"
#include "currency/TcmbRateFile.h"

namespace mirava {

class TFSDM;

// Where a central bank's rates are fetched from and how its page is read.
struct RateImportSettings {
    RateFileChoice::Inputs addresses;
    HtmlPositions positions;

    // The bank the settings choose ("Kurlar KKTC Merkez Bankasina Gore").
    static RateBank configuredBank(TFSDM& dm);
    static RateImportSettings read(TFSDM& dm, RateBank bank);
};

} // namespace mirava
