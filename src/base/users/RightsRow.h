#pragma once

#include <QStringList>

namespace mirava {

class TDDSet;

// One USERD row: the nine right flags of a code on a screen caption, in the order of their digits
// ("1" list … "9" detail).
class RightsRow {
public:
    static const QStringList& flagColumns();
    // The flags' column titles, in the same order.
    static const QStringList& flagCaptions();
    // The columns a rights list shows: the key, the code, the caption and the flags.
    static QString listedColumns();
    // Sets or clears every flag of the dataset's current row and saves it.
    static bool setAll(TDDSet& rights, bool granted);
};

} // namespace mirava
