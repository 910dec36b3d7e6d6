#pragma once

#include "screens/TFStdDev.h"

namespace mirava {

// "Mesajlar": the internal messages sent to or by the logged-in user; a message shown to its
// receiver becomes read.
class TFMesaj : public TFStdDev {
    Q_OBJECT
public:
    explicit TFMesaj(TFSDM& dm);

protected:
    void RecordShow() override;
};

} // namespace mirava
