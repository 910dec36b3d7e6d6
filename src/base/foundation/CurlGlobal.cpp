/*
 * Runs curl_global_init with default flags once per process, however many threads call init.
 */
#include "foundation/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

namespace mirava {

void CurlGlobal::init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace mirava
