#pragma once

#include "screens/TFStdDev.h"

namespace mirava {

// "Toplu İşlem Listesi": the extra sales and payments of every member entered at the desk, with what
// is left to pay of each, over a period of their dates.
class TFTIslem : public TFStdDev {
    Q_OBJECT
public:
    explicit TFTIslem(TFSDM& dm);

protected:
    FormDefaults defaults() const override;
};

} // namespace mirava
