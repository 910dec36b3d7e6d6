#pragma once

#include "currency/RateImportScreen.h"

namespace mirava {

// "TC Merkez Bankası Kur Oku".
class TFWebKurOku : public RateImportScreen {
    Q_OBJECT
public:
    explicit TFWebKurOku(TFSDM& dm, QWidget* parent = nullptr);
};

} // namespace mirava
