#pragma once

#include "screens/TFStdDev.h"

namespace mirava {

// "Taksit Tanımları": the instalment plans a contract can choose, edited in their list.
class TFUyeTaksit : public TFStdDev {
    Q_OBJECT
public:
    explicit TFUyeTaksit(TFSDM& dm);
};

} // namespace mirava
