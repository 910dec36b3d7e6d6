#pragma once

#include "screens/TFConfig.h"

namespace mirava {

// The compact parameter list: this program's parameters by section and key, without the program
// column.
class TFKonfig : public TFConfig {
    Q_OBJECT
public:
    explicit TFKonfig(TFSDM& dm);
};

} // namespace mirava
