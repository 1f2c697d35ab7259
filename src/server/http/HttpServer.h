#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

struct mg_context;
struct mg_connection;

namespace plj::server {

class AccessControl;
class AccessHttp;
class SoapEndpoint;

// The HTTP host (civetweb) on one port: the SOAP services under /PelloraRorare/services/,
// the browser pages under /PLJWebClient/static/ (nothing outside the webroot), and a bare
// POST /PelloraRorare/ping that measures the floor of a round trip.
class HttpServer {
public:
    struct Options {
        QString host = QStringLiteral("0.0.0.0");
        int port = 8080;
        QString webroot;
        qint64 maxBodyBytes = 64LL * 1024 * 1024;
        int threads = 50;
        int keepAliveMs = 30000;
        int requestTimeoutMs = 600000;
    };

    HttpServer(Options options, const SoapEndpoint& soap);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Starts listening; throws std::runtime_error when the port cannot be bound.
    void start();
    void stop();
    // The port actually bound (useful with port 0).
    int port() const { return port_; }
    // The civetweb context while started (more routes are registered on it).
    mg_context* context() const { return ctx_; }
    // Paths below the static prefix that start with prefix are answered by hook instead of
    // the plain file lookup (the live result pages). Set before start().
    using PageHook = std::function<int(mg_connection*, const QString& relativePath)>;
    void setPageHook(QString prefix, PageHook hook) {
        pageHookPrefix_ = std::move(prefix);
        pageHook_ = std::move(hook);
    }

    // The access key's checks for the services and the browser pages (none when not set).
    // Set before start().
    void setAccess(AccessControl* control, AccessHttp* http) {
        accessControl_ = control;
        accessHttp_ = http;
    }

private:
    static int onSoap(mg_connection* conn, void* self);
    static int onStatic(mg_connection* conn, void* self);
    static int onPing(mg_connection* conn, void* self);
    // Reads the request body up to the limit; false (and an HTTP error sent) when too large.
    bool readBody(mg_connection* conn, QByteArray& body) const;

    Options options_;
    const SoapEndpoint& soap_;
    mg_context* ctx_ = nullptr;
    int port_ = 0;
    QString pageHookPrefix_;
    PageHook pageHook_;
    AccessControl* accessControl_ = nullptr;
    AccessHttp* accessHttp_ = nullptr;
};

}  // namespace plj::server
