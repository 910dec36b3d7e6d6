/*
 * Starts a private CUPS scheduler in a temporary folder, listening on a free loopback port, with
 * one raw queue whose device is a file. start() finds cupsd, picks the port, writes folders,
 * printer file, backend and configuration, launches cupsd in the foreground, polls until the port
 * accepts, then adds the queue with lpadmin. waitForOutput() then polls out.prn until a job's
 * bytes arrive, and the destructor stops the scheduler. Every failing step stores a reason in
 * *why, so why must not be null.
 */
#include "support/PrivateCupsServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mirava::test {

namespace {

const QString kBackend = QStringLiteral("miravafile");

// Passing these folders to findExecutable searches only them and not PATH, since cupsd and lpadmin
// often sit in sbin folders PATH lacks.
const QStringList kSystemFolders{QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"),
                                 QStringLiteral("/usr/bin")};

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port is converted to network byte order here; callers pass a port in host order, 0
    // meaning any.
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port nobody listens on now; the scheduler takes it a moment later.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// A completed connect is the readiness test: it succeeds only once something listens on the port.
bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const sockaddr_in address = Loopback(port);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

// Replaces the file's contents; an empty text still counts as written, since only a negative write
// is a failure.
bool WriteText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

} // namespace

// A server whose start failed before launching cupsd has nothing to stop; otherwise cupsd gets
// terminate(), then kill() if it has not ended after 5 seconds.
PrivateCupsServer::~PrivateCupsServer() {
    if (m_scheduler.state() == QProcess::NotRunning)
        return;
    m_scheduler.terminate();
    if (!m_scheduler.waitForFinished(5000)) {
        m_scheduler.kill();
        m_scheduler.waitForFinished(5000);
    }
}

QString PrivateCupsServer::path(const QString& name) const {
    return m_root.filePath(name);
}

QString PrivateCupsServer::address() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QString PrivateCupsServer::log() const {
    QFile file(path(QStringLiteral("log/error_log")));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(no scheduler log)");
    // Only the last 4000 characters are kept, to bound the size of failure messages that append
    // the log.
    return QString::fromUtf8(file.readAll()).right(4000);
}

// The printer is a backend of this server's own that appends each job, byte for byte, to the file
// its device address names. The system's backends differ between CUPS packages and versions (the
// parallel port's is gone from some), and the scheduler's own file device runs no program for a raw
// job; the scheduler's other programs are the system's.
bool PrivateCupsServer::writeBackend(QString* why) {
    // ServerBin points at this bin folder, so the system's own program folders are linked in
    // beside the private backend folder; folders missing on this system are skipped and failed
    // links are ignored.
    const QString bin = path(QStringLiteral("bin"));
    if (!QDir().mkpath(bin + "/backend")) {
        *why = QStringLiteral("cannot create the scheduler's program folder");
        return false;
    }
    for (const char* folder : {"daemon", "filter", "cgi-bin", "notifier", "monitor", "driver"}) {
        const QString system = QStringLiteral("/usr/lib/cups/") + QString::fromLatin1(folder);
        if (QFileInfo::exists(system))
            QFile::link(system, bin + "/" + QString::fromLatin1(folder));
    }
    const QString backend = bin + QStringLiteral("/backend/") + kBackend;
    // Run with no arguments the script lists its single device and exits, the CUPS discovery call;
    // otherwise it strips the scheme from DEVICE_URI to get the output file and appends the job
    // from the file given as sixth argument, or from standard input when none is given.
    const QString script =
        QStringLiteral(
            "#!/bin/sh\n"
            "if [ $# -eq 0 ]; then echo 'direct %1 \"Unknown\" \"Mirava test printer\"'; exit 0; fi\n"
            "out=\"${DEVICE_URI#%1:}\"\n"
            "if [ -n \"$6\" ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n")
            .arg(kBackend);
    // Owner-only, so the scheduler runs it as itself and it may write into the test's folder.
    if (!WriteText(backend, script) ||
        !QFile::setPermissions(backend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        *why = QStringLiteral("cannot write the test printer's backend");
        return false;
    }
    return true;
}

bool PrivateCupsServer::writeConfiguration(QString* why) {
    // Each folder named in cups-files.conf must exist before cupsd starts.
    for (const char* folder : {"spool", "tmp", "cache", "state", "log"}) {
        if (!QDir(m_root.path()).mkpath(QString::fromLatin1(folder))) {
            *why = QStringLiteral("cannot create the scheduler's folders");
            return false;
        }
    }
    // Run as root, the scheduler hands jobs to its backends as the print user "lp", which must
    // reach the printer file through the temporary folder.
    QFile::setPermissions(m_root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                             QFile::ExeOther);
    // Opening for writing creates out.prn empty, or empties it, so waitForOutput counts only bytes
    // from this run; write access for everyone lets the backend append whichever user it runs as.
    QFile printer(path(QStringLiteral("out.prn")));
    if (!printer.open(QIODevice::WriteOnly) ||
        !printer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                QFile::ReadOther | QFile::WriteOther)) {
        *why = QStringLiteral("cannot create the printer file");
        return false;
    }
    if (!writeBackend(why))
        return false;
    const QString root = m_root.path();
    const QString files =
        QStringLiteral("ServerRoot %1\nServerBin %1/bin\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                       "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\nAccessLog "
                       "%1/log/access_log\nPageLog %1/log/page_log\nPrintcap %1/printcap\n")
            .arg(root);
    // No authentication: the server only answers on the loopback address, to this test.
    const QString daemon =
        QStringLiteral("Listen 127.0.0.1:%1\nLogLevel info\nBrowsing No\nDefaultAuthType None\n"
                       "<Policy default>\n<Limit All>\nOrder deny,allow\nAllow all\n</Limit>\n"
                       "</Policy>\n")
            .arg(m_port);
    if (!WriteText(path(QStringLiteral("cups-files.conf")), files) ||
        !WriteText(path(QStringLiteral("cupsd.conf")), daemon)) {
        *why = QStringLiteral("cannot write the scheduler's configuration");
        return false;
    }
    return true;
}

// Polls every 50 ms for up to 15 seconds; if cupsd exits meanwhile, its standard error and the
// tail of its log go into *why.
bool PrivateCupsServer::waitUntilListening(QString* why) {
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (m_scheduler.state() == QProcess::NotRunning) {
            *why = QStringLiteral("cupsd ended at start: ") +
                   QString::fromUtf8(m_scheduler.readAllStandardError()) + log();
            return false;
        }
        if (Accepts(m_port))
            return true;
        QThread::msleep(50);
    }
    *why = QStringLiteral("cupsd does not answer on ") + address();
    return false;
}

// -E enables the queue and lets it accept jobs, -v names the private backend with the path of
// out.prn, and -m raw passes jobs through unfiltered, so the file receives the client's bytes
// unchanged.
bool PrivateCupsServer::addQueue(const QString& queue, QString* why) {
    const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), kSystemFolders);
    if (lpadmin.isEmpty()) {
        *why = QStringLiteral("lpadmin is not installed");
        return false;
    }
    QProcess admin;
    admin.start(lpadmin, {QStringLiteral("-h"), address(), QStringLiteral("-p"), queue, QStringLiteral("-E"),
                          QStringLiteral("-v"), kBackend + ":" + path(QStringLiteral("out.prn")),
                          QStringLiteral("-m"), QStringLiteral("raw")});
    if (!admin.waitForFinished(30000) || admin.exitStatus() != QProcess::NormalExit ||
        admin.exitCode() != 0) {
        *why = QStringLiteral("lpadmin could not add the queue: ") +
               QString::fromUtf8(admin.readAllStandardError());
        return false;
    }
    return true;
}

bool PrivateCupsServer::start(const QString& queue, QString* why) {
    // The order below matters: the port must be known before the configuration is written, and the
    // queue can only be added once the scheduler answers on it.
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), kSystemFolders);
    if (cupsd.isEmpty()) {
        *why = QStringLiteral("cupsd is not installed");
        return false;
    }
    m_port = FreePort();
    if (!m_root.isValid() || m_port == 0) {
        *why = QStringLiteral("no temporary folder or free port");
        return false;
    }
    if (!writeConfiguration(why))
        return false;
    // -f keeps cupsd in the foreground so QProcess tracks it and the destructor can stop it; -c
    // and -s point it at the private configuration.
    m_scheduler.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                              QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
    if (!m_scheduler.waitForStarted(10000)) {
        *why = QStringLiteral("cupsd could not be started: ") + m_scheduler.errorString();
        return false;
    }
    return waitUntilListening(why) && addQueue(queue, why);
}

// Returns whatever out.prn holds once it reaches size bytes or 30 seconds pass: with size 100 and
// only 60 bytes after the deadline, those 60 come back; empty if the file cannot be opened.
QByteArray PrivateCupsServer::waitForOutput(qsizetype size) {
    const QString file = path(QStringLiteral("out.prn"));
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && QFileInfo(file).size() < size)
        QThread::msleep(50);
    QFile printer(file);
    if (!printer.open(QIODevice::ReadOnly))
        return {};
    return printer.readAll();
}

} // namespace mirava::test
