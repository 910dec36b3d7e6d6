#pragma once

#include "foundation/HttpResponse.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace mirava {

// Fetches a document over HTTP or HTTPS, or sends one. The certificate is always verified and the
// whole transfer ends after the time-out. Safe to call from any thread; it blocks the calling thread
// for the transfer, so a screen calls it from a worker thread.
class HttpClient {
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // Redirects are followed a few times.
    HttpResponse get(const QString& url, int timeoutMs) const;
    // Sends `body` as the document at `url`. Redirects are not followed: the body and the headers
    // (an access code) must never travel to an address the caller did not name.
    HttpResponse put(const QString& url, const QByteArray& body, const Headers& headers, int timeoutMs) const;
};

} // namespace mirava
