#include "foundation/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace mirava {

namespace {

constexpr long kHttpMaxRedirects = 5;
constexpr char kHttpUserAgent[] = "Mirava SPA";
constexpr char kHttpProtocols[] = "http,https";

// curl_global_init is not thread-safe itself; the first request of any thread runs it, once.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t appendToBody(char* data, size_t size, size_t count, void* body) {
    static_cast<QByteArray*>(body)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

struct CurlHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

} // namespace

HttpResponse HttpClient::get(const QString& url, int timeoutMs) const {
    initCurlOnce();
    HttpResponse response;
    const std::unique_ptr<CURL, CurlHandleDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = QStringLiteral("curl could not be initialised");
        return response;
    }
    const QByteArray address = url.toUtf8();
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    // Signals cannot reach a worker thread safely; time-outs must not rely on them.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kHttpProtocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kHttpProtocols);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kHttpMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kHttpUserAgent);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response.body);

    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK) {
        response.body.clear();
        response.error = QString::fromUtf8(errorText[0] != '\0' ? errorText : curl_easy_strerror(result));
        return response;
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    return response;
}

} // namespace mirava
