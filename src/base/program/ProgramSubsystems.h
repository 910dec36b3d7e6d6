#pragma once

namespace mirava {

// The subsystems of this program, made known to the data module once per process before the first
// start: every program's main calls it (the application, the tests and the benchmarks).
class ProgramSubsystems {
public:
    static void registerAll();
};

} // namespace mirava
