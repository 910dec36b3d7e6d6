#pragma once

namespace mirava {

class DbObjectInstaller;

// The views and functions every database of the program has, whatever modules it uses.
class CoreDbObjects {
public:
    static void install(DbObjectInstaller& installer);
};

} // namespace mirava
