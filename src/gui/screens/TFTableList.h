#pragma once

#include "screens/TFStdDev.h"

namespace mirava {

// A plain standard list over one table, edited in the grid: the change history of a record, the
// screens' configuration rows; the rights screen builds on it.
class TFTableList : public TFStdDev {
    Q_OBJECT
public:
    TFTableList(TFSDM& dm, const QString& formName, const QString& caption, const QString& table,
                const QString& order, bool editable);

    // Registers the lists the screens' tools menu opens.
    static void registerScreens();
};

} // namespace mirava
