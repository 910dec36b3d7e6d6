#pragma once

#include <QByteArray>
#include <QString>

namespace mirava {

// What one HTTP GET brought back. A transfer that failed has status 0, no body and curl's text in
// error, even when a status line had arrived before the failure: a half-read body is never an answer.
struct HttpResponse {
    int status = 0;
    QByteArray body;
    QString error;

    bool ok() const { return status == 200; }
};

} // namespace mirava
