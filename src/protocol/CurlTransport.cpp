/*
 * Sends one SOAP request as an HTTP POST through libcurl and returns the status and body. The
 * constructor creates one easy handle per transport. post resets and reconfigures that same handle
 * on every call, so its connection can be reused while no option carries over from one call into
 * the next.
 */
#include "protocol/CurlTransport.h"

#include <curl/curl.h>

#include <mutex>

#include "protocol/SoapError.h"

namespace plj::ws {
namespace {

// Write callback: appends each chunk to the QByteArray given as write data. Returning the full
// byte count tells libcurl the chunk was taken; returning anything less would abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

}  // namespace

struct CurlTransport::Handle {
    CURL* curl = nullptr;
    ~Handle() {
        if (curl != nullptr)
            curl_easy_cleanup(curl);
    }
};

CurlTransport::CurlTransport(WriteMode mode)
    : HttpTransport(mode), handle_(std::make_unique<Handle>()) {
    // libcurl's global setup runs once per process, however many transports are created and
    // whichever thread gets there first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // curl_easy_init may return null; post checks for that and throws, so a failed handle shows up
    // only on the first call.
    handle_->curl = curl_easy_init();
}

CurlTransport::~CurlTransport() = default;

HttpTransport::Reply CurlTransport::post(const QString& url, const QByteArray& soapAction,
                                         const QByteArray& body) {
    CURL* curl = handle_->curl;
    if (curl == nullptr)
        throw SoapError(QStringLiteral("HTTP-Verbindung konnte nicht angelegt werden"));
    // Clears the options set by the previous call but keeps the handle's open connections.
    curl_easy_reset(curl);

    const QByteArray urlBytes = url.toUtf8();
    const QByteArray actionHeader = "SOAPAction: " + soapAction;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: text/xml");
    headers = curl_slist_append(headers, "Accept: text/xml");
    headers = curl_slist_append(headers, actionHeader.constData());
    headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip
    // Frees the header list when post returns, whether it returns normally or by throwing.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerGuard(headers,
                                                                            &curl_slist_free_all);

    Reply reply;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // A receive time-out, not a limit on the whole call: give up when nothing arrives for
    // ten minutes (a long evaluation may legitimately take a while to answer).
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // 600000 ms / 1000 = 600, so receiving less than one byte per second for 600 seconds aborts
    // the transfer.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kTimeoutMs / 1000);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    // Keeps libcurl from installing signal handlers or raising signals for its time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");

    const CURLcode rc = curl_easy_perform(curl);
    if (rc != CURLE_OK) {
        const QString text = errorBuffer[0] != '\0' ? QString::fromUtf8(errorBuffer)
                                                    : QString::fromUtf8(curl_easy_strerror(rc));
        throw SoapError(QStringLiteral("Verbindung zu %1 fehlgeschlagen: %2").arg(url, text));
    }
    // Only transport failures throw. An HTTP error status such as 500 still arrives here with its
    // body, for the caller to read.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    return reply;
}

}  // namespace plj::ws
