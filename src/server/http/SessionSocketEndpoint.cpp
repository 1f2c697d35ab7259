/*
 * Accepts websocket connections on two paths, one for the native desktop client and one for the
 * web UI; both use the same callbacks, which tell them apart by the Route passed as callback data.
 * A connection passes the access check when one is set, gets a SocketPeer once ready, and its
 * first text message names the session to join in BrowserSessions. Pings are answered with pongs.
 * On close the peer is removed, marked closed and detached. peers_ maps connections to peers under
 * mutex_, because civetweb calls these callbacks from its worker threads.
 */
#include "server/http/SessionSocketEndpoint.h"

#include <civetweb.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include "server/access/AccessHttp.h"
#include "server/http/SocketPeer.h"
#include "server/session/BrowserSessions.h"

Q_LOGGING_CATEGORY(lcSessionSocket, "plj.server.websocket")

namespace plj::server {

namespace {

// A session request is small; anything larger is not one.
constexpr size_t kMaxRequestBytes = 4096;

// Oversize or non-JSON text gives an empty id, which attach then receives just as for a message
// without sessionId.
QString requestedSession(const char* data, size_t length) {
    if (length > kMaxRequestBytes)
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(data, qsizetype(length)));
    return doc.object().value(QLatin1String("sessionId")).toString();
}

}  // namespace

// Each Route holds a back pointer and the client type. Both are members, so their addresses stay
// valid as civetweb callback data while this object lives.
SessionSocketEndpoint::SessionSocketEndpoint(BrowserSessions& sessions)
    : sessions_(sessions),
      native_{this, plj::ws::clientType::NATIVE},
      web_{this, plj::ws::clientType::WEB_UI} {}

SessionSocketEndpoint::~SessionSocketEndpoint() = default;

void SessionSocketEndpoint::install(mg_context* ctx) {
    mg_set_websocket_handler(ctx, kNativePath, &onConnect, &onReady, &onData, &onClose, &native_);
    mg_set_websocket_handler(ctx, kWebPath, &onConnect, &onReady, &onData, &onClose, &web_);
}

int SessionSocketEndpoint::onConnect(const mg_connection* conn, void* cbdata) {
    auto* route = static_cast<Route*>(cbdata);
    AccessHttp* access = route->self->access_;
    // For civetweb, 0 accepts the upgrade and nonzero refuses it.
    if (access == nullptr)
        return 0;
    // civetweb hands the upgrade request over as const; a refusal writes its answer on it.
    const auto kind = route->type == plj::ws::clientType::NATIVE ? AccessHttp::Kind::NativeSocket
                                                                 : AccessHttp::Kind::WebSocket;
    return access->admit(const_cast<mg_connection*>(conn), kind) ? 0 : 1;
}

void SessionSocketEndpoint::onReady(mg_connection* conn, void* cbdata) {
    auto* route = static_cast<Route*>(cbdata);
    std::lock_guard lock(route->self->mutex_);
    // A peer exists only from ready on; data on a connection without one is ignored.
    route->self->peers_.insert(conn, std::make_shared<SocketPeer>(conn));
}

int SessionSocketEndpoint::onData(mg_connection* conn, int bits, char* data, size_t length,
                                  void* cbdata) {
    auto* route = static_cast<Route*>(cbdata);
    // The low four bits of the frame header byte are the opcode.
    const int opcode = bits & 0x0f;
    if (opcode == MG_WEBSOCKET_OPCODE_CONNECTION_CLOSE)
        return 0;
    std::shared_ptr<SocketPeer> peer;
    {
        std::lock_guard lock(route->self->mutex_);
        // The peer is copied out under the lock and used after it, so a concurrent close cannot
        // free it in the middle. value() gives null for an unknown connection.
        peer = route->self->peers_.value(conn);
    }
    if (!peer)
        return 1;
    // The desktop client's heartbeat: its ping keeps the session alive only when answered.
    if (opcode == MG_WEBSOCKET_OPCODE_PING) {
        peer->sendPong(data, length);
        return 1;
    }
    // Only the first text frame counts; binary frames and any later text are dropped.
    if (opcode != MG_WEBSOCKET_OPCODE_TEXT || peer->attached)
        return 1;
    // attached is set before attaching, so the first text message decides even when it carries no
    // usable session id.
    peer->attached = true;
    const QString requested = requestedSession(data, length);
    const QString id = route->self->sessions_.attach(requested, peer, route->type);
    qCInfo(lcSessionSocket) << BrowserSessions::typeName(route->type) << "attached to session"
                            << id;
    return 1;
}

void SessionSocketEndpoint::onClose(const mg_connection* conn, void* cbdata) {
    auto* route = static_cast<Route*>(cbdata);
    std::shared_ptr<SocketPeer> peer;
    {
        std::lock_guard lock(route->self->mutex_);
        // take removes and returns the peer, so a second close for the same connection finds
        // nothing.
        peer = route->self->peers_.take(conn);
    }
    if (!peer)
        return;
    peer->closed();
    route->self->sessions_.detach(peer.get());
}

}  // namespace plj::server
