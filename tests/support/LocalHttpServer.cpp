/*
 * Runs a single-threaded loopback HTTP responder: the constructor binds an ephemeral port and
 * starts run() on its own thread, which accepts one connection at a time and hands it to answer().
 * answer() reads the request with readRequest(), records it, looks up the route set by serve() or
 * redirect(), and writes headers and then the body. The routes and the records of the last request
 * are shared between the test's thread and the server thread under m_mutex. A self-pipe (m_wake)
 * and the m_stopping flag let the destructor break the thread out of any poll.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace mirava::test {

namespace {

// Bounds on one request: 5 seconds of silence ends the read, the head is read until it holds a
// blank line or reaches about 64 KiB (a recv of up to 4096 bytes may go past it), and a
// Content-Length above 16 MiB is cut to 16 MiB.
constexpr int kRequestReadTimeoutMs = 5000;
constexpr qsizetype kRequestMaxSize = 64 * 1024;
constexpr qsizetype kRequestMaxBody = 16 * 1024 * 1024;

// Any status not listed still gets a phrase, e.g. 418 goes out as "HTTP/1.1 418 Status".
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

// All descriptors are made before the thread starts, so run() never sees an invalid listener or
// wake pipe; any failed step throws.
LocalHttpServer::LocalHttpServer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname then reads back into address.
    address.sin_port = 0;
    socklen_t size = sizeof(address);
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        ::pipe2(m_wake, O_CLOEXEC) != 0) {
        if (m_listener >= 0)
            ::close(m_listener);
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

// The flag is set before the wake byte is written, so a poll woken by it finds m_stopping true;
// the descriptors are closed only after join, once the thread can no longer use them.
LocalHttpServer::~LocalHttpServer() {
    m_stopping = true;
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &wake, 1);
    m_thread.join();
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

// Inserting replaces any earlier route for the same path; changes take effect from the next
// request.
void LocalHttpServer::serve(const QString& path, int status, const QByteArray& body,
                            const QByteArray& contentType, std::chrono::milliseconds delay) {
    const std::lock_guard lock(m_mutex);
    m_routes.insert(path, Route{status, body, contentType, {}, delay});
}

// A redirect is a 302 with an empty body whose Location header carries the target as UTF-8.
void LocalHttpServer::redirect(const QString& path, const QString& location) {
    const std::lock_guard lock(m_mutex);
    m_routes.insert(path, Route{302, {}, "text/plain", location.toUtf8(), std::chrono::milliseconds(0)});
}

QString LocalHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

// Every answered request appends its path here, 404s included, in arrival order; a request line
// with no second token appends an empty path.
QStringList LocalHttpServer::requestedPaths() const {
    const std::lock_guard lock(m_mutex);
    return m_requested;
}

QHash<QByteArray, QByteArray> LocalHttpServer::lastRequestHeaders() const {
    const std::lock_guard lock(m_mutex);
    return m_lastHeaders;
}

QByteArray LocalHttpServer::lastRequestMethod() const {
    const std::lock_guard lock(m_mutex);
    return m_lastMethod;
}

QByteArray LocalHttpServer::lastRequestBody() const {
    const std::lock_guard lock(m_mutex);
    return m_lastBody;
}

// Waits until fd can be read; false when the server stops or the time runs out.
bool LocalHttpServer::waitReadable(int fd, int timeoutMs) {
    // The wake pipe is watched too, so a stop ends even an endless wait (timeoutMs -1); its byte
    // is never read, so once stopping every later poll returns at once.
    pollfd fds[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeoutMs);
    return ready > 0 && !m_stopping && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

// Connections are served one after another on this thread, so a route with a delay holds back
// every other client until its body has been sent.
void LocalHttpServer::run() {
    while (!m_stopping) {
        if (!waitReadable(m_listener, -1))
            continue;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        answer(connection);
        ::close(connection);
    }
}

// Returns an empty array when the peer goes quiet for 5 seconds or closes before the head or the
// announced body is complete; if the head hits the size bound without a blank line, all bytes read
// so far come back and body stays empty.
QByteArray LocalHttpServer::readRequest(int connection, QByteArray& body) {
    QByteArray request;
    char buffer[4096];
    while (!request.contains("\r\n\r\n") && request.size() < kRequestMaxSize) {
        if (!waitReadable(connection, kRequestReadTimeoutMs))
            return {};
        const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return {};
        request.append(buffer, got);
    }
    const qsizetype headEnd = request.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return request;
    body = request.mid(headEnd + 4);
    // Keeping the CRLF of the last header line means every header line still ends in "\r\n", which
    // answer() splits and trims.
    request.truncate(headEnd + 2);
    qsizetype length = 0;
    for (const QByteArray& line : request.split('\n')) {
        // Fifteen characters is the length of "content-length:"; a value that is not a number
        // parses as 0, so no body is awaited, and with duplicates the last one wins.
        if (line.toLower().startsWith("content-length:"))
            length = std::min(line.mid(15).trimmed().toLongLong(), kRequestMaxBody);
    }
    // Bytes already read past the blank line count toward the length: with "Content-Length: 20"
    // and 8 body bytes in the first reads, recv is called until at least 20 are held.
    while (body.size() < length) {
        if (!waitReadable(connection, kRequestReadTimeoutMs))
            return {};
        const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return {};
        body.append(buffer, got);
    }
    return request;
}

// A partial send is continued from where it stopped; any error or a zero send gives up silently,
// leaving the rest unsent.
void LocalHttpServer::sendAll(int connection, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // The client may have given up (a time-out test): no SIGPIPE for the test program.
        const ssize_t n = ::send(connection, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

void LocalHttpServer::answer(int connection) {
    QByteArray body;
    const QByteArray request = readRequest(connection, body);
    const qsizetype lineEnd = request.indexOf("\r\n");
    // An empty or failed read has no request line, so nothing is recorded and the connection is
    // closed without an answer.
    if (lineEnd < 0)
        return;
    const QList<QByteArray> requestLine = request.left(lineEnd).split(' ');
    // The request target is taken verbatim, query string included, so "/a?x=1" does not match a
    // route served as "/a".
    const QString path = requestLine.size() >= 2 ? QString::fromUtf8(requestLine[1]) : QString();
    QHash<QByteArray, QByteArray> headers;
    for (const QByteArray& line : request.mid(lineEnd + 2).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Lines are split on LF only; trimming drops the trailing CR, and a repeated header name
        // keeps its last value.
        if (colon > 0)
            headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    // This 404 is returned by the lookup below whenever the path has no route.
    Route route{404, "not found", "text/plain", {}, std::chrono::milliseconds(0)};
    {
        const std::lock_guard lock(m_mutex);
        m_requested.append(path);
        m_lastHeaders = headers;
        m_lastMethod = requestLine.value(0);
        m_lastBody = body;
        // The route is copied out under the lock and used after it is released, so a delayed
        // answer does not block serve() or the getters on the test's thread.
        route = m_routes.value(path, route);
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reasonPhrase(route.status) +
                      "\r\nContent-Type: " + route.contentType +
                      "\r\nContent-Length: " + QByteArray::number(route.body.size()) +
                      "\r\nConnection: close\r\n";
    if (!route.location.isEmpty())
        head += "Location: " + route.location + "\r\n";
    sendAll(connection, head + "\r\n");
    if (route.delay.count() > 0) {
        // Woken early only when the server stops.
        pollfd wake{m_wake[0], POLLIN, 0};
        ::poll(&wake, 1, static_cast<int>(route.delay.count()));
        if (m_stopping)
            return;
    }
    // Content-Length was already sent with the full body size, so a client that gives up during
    // the delay sees a truncated answer.
    sendAll(connection, route.body);
}

} // namespace mirava::test
