#pragma once

namespace mirava {

// libcurl's process-wide set-up. curl_global_init is not thread-safe itself; every client calls
// this before its first handle, and only the first call of any thread runs it.
class CurlGlobal {
public:
    static void init();
};

} // namespace mirava
