#pragma once

namespace mirava {

// One column of the agenda: a staff member, a room or a piece of equipment.
struct AgendaResource {
    enum Kind { Staff, Room, Equipment };

    Kind kind = Staff;
    int id = 0;
};

} // namespace mirava
