#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace mirava::test {

// A print server of the test's own: the system's scheduler started on a free port of 127.0.0.1
// with every file it keeps in a temporary folder, and one raw queue whose printer port is a plain
// file, so a test can read what reached the printer.
class PrivateCupsServer {
public:
    PrivateCupsServer() = default;
    ~PrivateCupsServer();
    PrivateCupsServer(const PrivateCupsServer&) = delete;
    PrivateCupsServer& operator=(const PrivateCupsServer&) = delete;

    // Starts the scheduler and adds the raw queue; false with `why` when that cannot be done here.
    bool start(const QString& queue, QString* why);
    // The server as CUPS_SERVER names it: "127.0.0.1:<port>".
    QString address() const;
    // What reached the printer once at least `size` bytes have, or when the wait runs out.
    QByteArray waitForOutput(qsizetype size);
    // The scheduler's error log, for the message of a failed expectation.
    QString log() const;

private:
    bool writeBackend(QString* why);
    bool writeConfiguration(QString* why);
    bool waitUntilListening(QString* why);
    bool addQueue(const QString& queue, QString* why);
    QString path(const QString& name) const;

    QTemporaryDir m_root;
    QProcess m_scheduler;
    int m_port = 0;
};

} // namespace mirava::test
