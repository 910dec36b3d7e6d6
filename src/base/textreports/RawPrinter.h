#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

// The print queues of the print server and raw jobs sent to them: the bytes reach the printer as
// they are, with no driver in between, as a dot-matrix printer expects its escape codes. The server
// is the one the printing system is set up for (CUPS_SERVER, the client configuration or the local
// scheduler).
class RawPrinter {
public:
    // The names of the queues; throws MiravaError when the server cannot be asked.
    static QStringList queues();
    // Sends the file unchanged to the queue as a job titled `title`; throws MiravaError with the
    // server's reason when the job is refused.
    static void printFile(const QString& queue, const QString& path, const QString& title);
};

} // namespace mirava
