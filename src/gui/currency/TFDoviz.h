#pragma once

#include "screens/TFStdDev.h"

namespace mirava {

// "Döviz Listesi": the currencies, edited in their list.
class TFDoviz : public TFStdDev {
    Q_OBJECT
public:
    explicit TFDoviz(TFSDM& dm);
};

} // namespace mirava
