#pragma once

#include "screens/TFStdDev.h"

namespace mirava {

// "Giriş Çıkış Formu": every visit of the visit log, newest first, for looking up who came when.
class TFUyeGirisCikis : public TFStdDev {
    Q_OBJECT
public:
    explicit TFUyeGirisCikis(TFSDM& dm);
    static void registerScreen();

protected:
    FormDefaults defaults() const override;
};

} // namespace mirava
