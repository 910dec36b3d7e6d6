#pragma once

#include "screens/TFStdDev.h"

namespace mirava {

// The shared value lists (OPTIONS of the setup catalog): the values a combo box of any screen offers
// for one field, kept by the users themselves. Opened with F3 from such a box.
class TFOptions : public TFStdDev {
    Q_OBJECT
public:
    explicit TFOptions(TFSDM& dm);

    // The list a box opened: new rows belong to it.
    static QString& section();
    static void registerScreen();
};

} // namespace mirava
