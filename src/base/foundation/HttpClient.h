#pragma once

#include "foundation/HttpResponse.h"

#include <QString>

namespace mirava {

// Fetches a document over HTTP or HTTPS. The certificate is always verified, redirects are followed a
// few times, and the whole transfer ends after the time-out. Safe to call from any thread; it blocks
// the calling thread for the transfer, so a screen calls it from a worker thread.
class HttpClient {
public:
    HttpResponse get(const QString& url, int timeoutMs) const;
};

} // namespace mirava
