/*
 * Hosts civetweb on one port and routes three URI patterns to static handlers that get the
 * HttpServer back through civetweb's callback data. SOAP posts go to the SoapEndpoint by service
 * name. GET and HEAD requests below the static prefix go to the page hook or to a file from the
 * webroot. The ping path only drains the body and answers "ok". start() creates the context that
 * context() hands out for further routes; the page hook and access pointers are read by the
 * handlers on civetweb's worker threads, so they are set before start().
 */
#include "server/http/HttpServer.h"

#include <civetweb.h>

#include <stdexcept>

#include "server/access/AccessControl.h"
#include "server/access/AccessHttp.h"
#include "server/http/SoapEndpoint.h"
#include "server/http/StaticFiles.h"

namespace plj::server {
namespace {

// Used only for its length: sizeof minus the terminating NUL is the number of characters cut from
// local_uri to leave the service name, so it must match the pattern registered in start().
constexpr char kServicesPrefix[] = "/PelloraRorare/services/";
constexpr char kStaticPrefix[] = "/PLJWebClient/static/";

// Whether civetweb keeps the connection open after this request (its own rule): a
// "Connection" header must name keep-alive; without one, HTTP/1.1 keeps it.
bool keptAlive(mg_connection* conn) {
    const mg_request_info* info = mg_get_request_info(conn);
    // The test is a case-insensitive substring, so a value such as "Keep-Alive, Upgrade" also
    // counts as keep-alive.
    if (const char* header = mg_get_header(conn, "Connection"))
        return QByteArray(header).toLower().contains("keep-alive");
    // Without the header, only HTTP/1.1 keeps the connection; 1.0 and any other version close it.
    return qstrcmp(info->http_version, "1.1") == 0;
}

// The whole answer goes out in one write: civetweb's header functions send every header
// line on its own, which with TCP_NODELAY is a segment (and a wake-up of the caller) each.
void sendBody(mg_connection* conn, int status, const char* contentType, const QByteArray& body) {
    QByteArray out;
    // 160 bytes covers the status line and three headers in the usual case; a longer content type
    // or reason text only makes the array grow.
    out.reserve(body.size() + 160);
    out += "HTTP/1.1 ";
    out += QByteArray::number(status);
    out += ' ';
    out += mg_get_response_code_text(conn, status);
    out += "\r\nContent-Type: ";
    out += contentType;
    out += "\r\nContent-Length: ";
    out += QByteArray::number(body.size());
    // The announced Connection value follows keptAlive, so what the client expects matches what
    // civetweb then does with the socket.
    out += keptAlive(conn) ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n";
    out += body;
    mg_write(conn, out.constData(), size_t(out.size()));
}

}  // namespace

HttpServer::HttpServer(Options options, const SoapEndpoint& soap)
    : options_(std::move(options)), soap_(soap) {}

HttpServer::~HttpServer() {
    stop();
}

void HttpServer::start() {
    mg_init_library(0);
    const QByteArray ports =
        (options_.host + QLatin1Char(':') + QString::number(options_.port)).toUtf8();
    const QByteArray threads = QByteArray::number(options_.threads);
    const QByteArray keepAlive = QByteArray::number(options_.keepAliveMs);
    const QByteArray timeout = QByteArray::number(options_.requestTimeoutMs);
    // civetweb reads the options as name/value pairs up to the nullptr; the QByteArrays above hold
    // the text the pointers refer to and live until the end of start().
    const char* opts[] = {"listening_ports",
                          ports.constData(),
                          "num_threads",
                          threads.constData(),
                          "enable_keep_alive",
                          "yes",
                          "keep_alive_timeout_ms",
                          keepAlive.constData(),
                          "request_timeout_ms",
                          timeout.constData(),
                          "enable_directory_listing",
                          "no",
                          "tcp_nodelay",
                          "1",  // an answer is one write; nothing waits for a fuller segment
                          nullptr};
    // There are no global callbacks; every route is registered by path once the context exists.
    mg_callbacks callbacks{};
    ctx_ = mg_start(&callbacks, this, opts);
    if (ctx_ == nullptr)
        throw std::runtime_error("cannot listen on " + ports.toStdString());
    // With port 0 the system picks the port, and the first bound port is read back so port()
    // reports it (option 0, bound 51234 → port_ 51234). If civetweb reports no port, the
    // configured one stands.
    mg_server_port bound[4];
    const int n = mg_get_server_ports(ctx_, 4, bound);
    port_ = n > 0 ? bound[0].port : options_.port;
    // These patterns match as URI prefixes. The ping pattern ends in $, so only the exact path
    // reaches onPing and nothing below it.
    mg_set_request_handler(ctx_, "/PelloraRorare/services/", &HttpServer::onSoap, this);
    mg_set_request_handler(ctx_, "/PLJWebClient/static/", &HttpServer::onStatic, this);
    mg_set_request_handler(ctx_, "/PelloraRorare/ping$", &HttpServer::onPing, this);
}

// Can be called repeatedly: ctx_ is cleared, so the destructor's call after an explicit stop does
// nothing.
void HttpServer::stop() {
    if (ctx_ != nullptr) {
        mg_stop(ctx_);
        ctx_ = nullptr;
    }
}

// There are two checks. A declared Content-Length over the limit is refused before anything is
// read. The running size is checked after each chunk, which also bounds a body without a length or
// one longer than declared. An unknown length (-1) passes the first check and reserves nothing.
// With the 64 MiB default, a 70 MiB Content-Length answers 413 at once.
bool HttpServer::readBody(mg_connection* conn, QByteArray& body) const {
    const mg_request_info* info = mg_get_request_info(conn);
    if (info->content_length > options_.maxBodyBytes) {
        mg_send_http_error(conn, 413, "%s", "Die Anfrage ist zu groß.");
        return false;
    }
    if (info->content_length > 0)
        body.reserve(qsizetype(info->content_length));
    char buffer[16384];
    for (;;) {
        // mg_read gives 0 at the end of the body and a negative value on error; both end the loop,
        // with the body read so far.
        const int n = mg_read(conn, buffer, sizeof buffer);
        if (n <= 0)
            break;
        body.append(buffer, n);
        if (body.size() > options_.maxBodyBytes) {
            mg_send_http_error(conn, 413, "%s", "Die Anfrage ist zu groß.");
            return false;
        }
    }
    return true;
}

int HttpServer::onSoap(mg_connection* conn, void* self) {
    auto* server = static_cast<HttpServer*>(self);
    const mg_request_info* info = mg_get_request_info(conn);
    if (qstrcmp(info->request_method, "POST") != 0) {
        mg_send_http_error(conn, 405, "%s", "Nur POST");
        return 405;
    }
    // For example, /PelloraRorare/services/<Service>/ gives "<Service>" once the trailing slash is
    // chopped.
    QByteArray service = QByteArray(info->local_uri).mid(int(sizeof kServicesPrefix) - 1);
    if (service.endsWith('/'))
        service.chop(1);
    const plj::ws::PortTypeInfo* port = plj::ws::portTypeByService(service);
    if (port == nullptr) {
        mg_send_http_error(conn, 404, "%s", "Unbekannter Dienst");
        return 404;
    }
    // The body is read only after the method and service are known, so a wrong path costs no
    // upload.
    QByteArray body;
    if (!server->readBody(conn, body))
        return 413;
    if (body.isEmpty()) {
        mg_send_http_error(conn, 400, "%s", "Leere Anfrage");
        return 400;
    }
    // An empty AccessCheck means no key check. It is set only when access control exists and the
    // remote address is not exempt.
    SoapEndpoint::AccessCheck access;
    if (server->accessControl_ != nullptr && !server->accessControl_->exempt(info->remote_addr)) {
        // The check captures the request info pointer, which belongs to this connection's current
        // request, so it may only run during the handle call below.
        access = [control = server->accessControl_, info](const QString& key) {
            return AccessControl::faultId(control->check(info->remote_addr, key));
        };
    }
    // SOAPAction may be absent; mg_get_header then yields null.
    const SoapEndpoint::Answer answer =
        server->soap_.handle(port->port, body, mg_get_header(conn, "SOAPAction"), access);
    // The status comes from the endpoint, so a SOAP fault keeps whatever code it chose.
    sendBody(conn, answer.status, "text/xml; charset=utf-8", answer.body);
    return answer.status;
}

// Order matters here. The page hook is tried before the access check, so hooked pages answer
// without the access key. Other paths need admission unless AccessHttp counts them as open.
int HttpServer::onStatic(mg_connection* conn, void* self) {
    auto* server = static_cast<HttpServer*>(self);
    const mg_request_info* info = mg_get_request_info(conn);
    if (qstrcmp(info->request_method, "GET") != 0 && qstrcmp(info->request_method, "HEAD") != 0) {
        mg_send_http_error(conn, 405, "%s", "Nur GET");
        return 405;
    }
    // local_uri is already percent-decoded by civetweb.
    const QString rel = QString::fromUtf8(info->local_uri).mid(int(sizeof kStaticPrefix) - 1);
    if (server->pageHook_ && rel.startsWith(server->pageHookPrefix_))
        return server->pageHook_(conn, rel);
    if (server->accessHttp_ != nullptr && !AccessHttp::isOpenStatic(rel) &&
        !server->accessHttp_->admit(conn, AccessHttp::kindOfStatic(rel)))
        return 403;
    const QString file = StaticFiles(server->options_.webroot).resolve(rel);
    // An empty result from StaticFiles::resolve means there is no file to serve.
    if (file.isEmpty()) {
        mg_send_http_error(conn, 404, "%s", "Nicht gefunden");
        return 404;
    }
    const QByteArray path = file.toUtf8();
    const QByteArray mime = StaticFiles::mimeType(file).toUtf8();
    mg_send_mime_file(conn, path.constData(), mime.constData());
    return 200;
}

// Any method reaches this handler. The body is read and dropped, so a request with a body still
// gets the plain "ok", and an oversize body still answers 413.
int HttpServer::onPing(mg_connection* conn, void* self) {
    auto* server = static_cast<HttpServer*>(self);
    QByteArray body;
    if (!server->readBody(conn, body))
        return 413;
    sendBody(conn, 200, "text/plain", QByteArrayLiteral("ok"));
    return 200;
}

}  // namespace plj::server
