#pragma once

#include <sodium.h>

namespace mirava {

// libsodium must be initialised once per process before any of its primitives is used.
inline bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace mirava
