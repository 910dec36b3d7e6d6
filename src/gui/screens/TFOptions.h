#pragma once

#include "screens/TFStdDev.h"

namespace mirava {

// The shared value lists (OPTIONS of the setup catalog): the values a combo box of any screen offers
// for one field, kept by the users themselves. Opened with F3 from such a box.
class TFOptions : public TFStdDev {
    Q_OBJECT
public:
    explicit TFOptions(TFSDM& dm);

    // The list the box that opened the screen shows: new rows belong to it.
    void setSection(const QString& section) { m_section = section; }
    static void registerScreen();

private:
    QString m_section;
};

} // namespace mirava
