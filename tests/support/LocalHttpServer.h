#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace mirava::test {

// A small HTTP/1.1 server on 127.0.0.1 for tests of network clients. It answers on its own thread,
// so a client may block the test's thread while it is served. One request per connection
// ("Connection: close"); a path it has not been told to serve answers 404, whatever the method.
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // delay holds the body back after the status line and headers have gone out.
    void serve(const QString& path, int status, const QByteArray& body,
               const QByteArray& contentType = "text/plain",
               std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    void redirect(const QString& path, const QString& location);

    QString baseUrl() const; // "http://127.0.0.1:PORT"
    quint16 port() const { return m_port; }
    QStringList requestedPaths() const;
    // The headers of the last request, with lower-case names.
    QHash<QByteArray, QByteArray> lastRequestHeaders() const;
    // "GET", "PUT", … and the body the last request carried (by its Content-Length).
    QByteArray lastRequestMethod() const;
    QByteArray lastRequestBody() const;

private:
    struct Route {
        int status = 200;
        QByteArray body;
        QByteArray contentType;
        QByteArray location;
        std::chrono::milliseconds delay{0};
    };

    void run();
    void answer(int connection);
    // The request line and headers; the body it announced goes to `body`.
    QByteArray readRequest(int connection, QByteArray& body);
    void sendAll(int connection, const QByteArray& bytes);
    bool waitReadable(int fd, int timeoutMs);

    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    quint16 m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    QHash<QString, Route> m_routes;
    QStringList m_requested;
    QHash<QByteArray, QByteArray> m_lastHeaders;
    QByteArray m_lastMethod;
    QByteArray m_lastBody;
    std::thread m_thread;
};

} // namespace mirava::test
