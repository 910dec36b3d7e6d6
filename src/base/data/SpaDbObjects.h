#pragma once

namespace mirava {

class DbObjectInstaller;

// Every versioned view, function and trigger of the program, installed at each start (only what is
// new) and again after "Genel Bakım". Each subsystem adds its objects here.
class SpaDbObjects {
public:
    static void install(DbObjectInstaller& installer);
};

} // namespace mirava
