#pragma once

namespace mirava {

class ParamStore;

// The output kind text reports go to, one for the whole program: it starts as this workstation's
// setting and the output choosers change it for the rest of the run without storing it.
class TextOutputKind {
public:
    // The kind now; the first call of a run reads the workstation's setting.
    static int current(ParamStore& params);
    static void set(int kind);
    // Forgets the kind chosen, so the next call reads the setting again (a new session).
    static void reset();
};

} // namespace mirava
