#pragma once

#include "screens/TFStdDev.h"

namespace mirava {

// "Üye İndirim Sebepleri": the discount reasons a contract or a member card can choose, with their
// rates, edited in their list.
class TFUyeIndirim : public TFStdDev {
    Q_OBJECT
public:
    explicit TFUyeIndirim(TFSDM& dm);
};

} // namespace mirava
