#pragma once

namespace mirava {

class DbObjectInstaller;

// The database objects over the spa's resources that the agenda and the sale panel read: the name
// lists of a service's staff, rooms, equipment and package content, the service list with its
// converted prices, and the closure and link lists with the names of both sides.
class SpaResourceObjects {
public:
    // Once per process, before the first connection opens: the embedded engine's name-list functions.
    static void registerFunctions();
    static void install(DbObjectInstaller& installer);
};

} // namespace mirava
