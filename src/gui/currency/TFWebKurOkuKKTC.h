#pragma once

#include "currency/RateImportScreen.h"

namespace mirava {

// "KKTC Merkez Bankası Kur Oku".
class TFWebKurOkuKKTC : public RateImportScreen {
    Q_OBJECT
public:
    explicit TFWebKurOkuKKTC(TFSDM& dm, QWidget* parent = nullptr);
};

} // namespace mirava
