/*
 * Performs blocking HTTP and HTTPS transfers with libcurl. A shared template creates a fresh easy
 * handle per call, sets the common options, then lets get or put add their own. Received bytes
 * grow the response body through a write callback. put streams its body through a read callback
 * that tracks how much was sent. unique_ptr deleters free handles and header lists on every return
 * path.
 */
#include "foundation/HttpClient.h"

#include "foundation/CurlGlobal.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace mirava {

namespace {

constexpr long kHttpMaxRedirects = 5;
constexpr char kHttpUserAgent[] = "Mirava SPA";
constexpr char kHttpProtocols[] = "http,https";

size_t appendToBody(char* data, size_t size, size_t count, void* body) {
    // Returning the full byte count tells curl the chunk was taken; any other value aborts the
    // transfer.
    static_cast<QByteArray*>(body)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

struct PutSource {
    // A reference: the body must outlive the transfer, which put guarantees by running it within
    // its own call.
    const QByteArray& body;
    qsizetype sent = 0;
};

size_t readPutBody(char* buffer, size_t size, size_t count, void* source) {
    auto* put = static_cast<PutSource*>(source);
    // Copies at most the buffer size and what remains; once all is sent the chunk is 0, which curl
    // reads as the end of the upload.
    const qsizetype chunk =
        std::min<qsizetype>(static_cast<qsizetype>(size * count), put->body.size() - put->sent);
    std::memcpy(buffer, put->body.constData() + put->sent, static_cast<size_t>(chunk));
    put->sent += chunk;
    return static_cast<size_t>(chunk);
}

struct CurlHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

struct CurlListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The options every request shares; `configure` adds the method's own before the transfer.
template <typename Configure>
HttpResponse transfer(const QString& url, int timeoutMs, Configure&& configure) {
    CurlGlobal::init();
    HttpResponse response;
    const std::unique_ptr<CURL, CurlHandleDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = QStringLiteral("curl could not be initialised");
        return response;
    }
    const QByteArray address = url.toUtf8();
    // curl writes its failure text here; the buffer lives on this frame until perform returns.
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    // Signals cannot reach a worker thread safely; time-outs must not rely on them.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Both the first request and any redirect are limited to http and https.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kHttpProtocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kHttpProtocols);
    // One limit bounds both connecting and the whole transfer.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kHttpUserAgent);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response.body);
    configure(handle);

    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK) {
        response.body.clear();
        // The detailed buffer text is preferred; curl_easy_strerror gives a generic text when the
        // buffer stayed empty.
        response.error = QString::fromUtf8(errorText[0] != '\0' ? errorText : curl_easy_strerror(result));
        return response;
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    return response;
}

} // namespace

HttpResponse HttpClient::get(const QString& url, int timeoutMs) const {
    return transfer(url, timeoutMs, [](CURL* handle) {
        // Only GET follows redirects, at most kHttpMaxRedirects times.
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kHttpMaxRedirects);
    });
}

HttpResponse HttpClient::put(const QString& url, const QByteArray& body, const Headers& headers,
                             int timeoutMs) const {
    PutSource source{body};
    curl_slist* list = nullptr;
    // Each header becomes one "Name: value" line; curl_slist_append copies the string, so the
    // temporary may go.
    for (const auto& [name, value] : headers)
        list = curl_slist_append(list, (name + ": " + value).constData());
    // Without this curl waits for a "100 Continue" that simple servers never send.
    list = curl_slist_append(list, "Expect:");
    // Owning the list here keeps it alive through transfer, which runs inside this call.
    const std::unique_ptr<curl_slist, CurlListDeleter> headerList(list);
    return transfer(url, timeoutMs, [&](CURL* handle) {
        curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(handle, CURLOPT_READFUNCTION, readPutBody);
        curl_easy_setopt(handle, CURLOPT_READDATA, &source);
        // Announcing the size lets curl send a Content-Length instead of chunked encoding.
        curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList.get());
    });
}

} // namespace mirava
