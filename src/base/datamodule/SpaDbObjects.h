#pragma once

namespace mirava {

class DbObjectInstaller;

// Every versioned view, function and trigger of the program, installed at each start (only what is
// new) and again after "Genel Bakım". The core objects are the data module's own; each subsystem
// above it registers its installer once per process, so the data module never depends on them.
class SpaDbObjects {
public:
    using Installer = void (*)(DbObjectInstaller&);

    static void registerSubsystem(Installer installer);
    static void install(DbObjectInstaller& installer);
};

} // namespace mirava
