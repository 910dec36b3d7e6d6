#pragma once

#include "data/TableDef.h"

namespace mirava {

// Tables that are not part of a catalogue module: start-up creates the first three with explicit
// statements before anyone logs in, and general maintenance creates the month-end calendar.
class StartupTables {
public:
    static const TableDef& ERISIM();
    static const TableDef& TDMENU();
    static const TableDef& TDCONNSTR();
    static const TableDef& UYE_AYSONU();
};

} // namespace mirava
