#pragma once

#include <QHash>
#include <memory>
#include <mutex>

#include "protocol/types/AllTypes.h"

struct mg_context;
struct mg_connection;

namespace plj::server {

class AccessHttp;
class BrowserSessions;
class SocketPeer;

// The two WebSocket paths of a browser session: the desktop client's
// (/PelloraRorare/websocket/notifications/client/native) and the browser pages'
// (/PelloraRorare/websocket/notifications/client/web). A peer's first text
// {"sessionId":"…"} attaches it to a session and is answered with the session in use; later
// texts from the peer are ignored. Frames to the peers are single text frames.
class SessionSocketEndpoint {
public:
    static constexpr char kNativePath[] = "/PelloraRorare/websocket/notifications/client/native";
    static constexpr char kWebPath[] = "/PelloraRorare/websocket/notifications/client/web";

    explicit SessionSocketEndpoint(BrowserSessions& sessions);
    ~SessionSocketEndpoint();
    SessionSocketEndpoint(const SessionSocketEndpoint&) = delete;
    SessionSocketEndpoint& operator=(const SessionSocketEndpoint&) = delete;

    // Registers both paths. The endpoint must outlive the context (mg_stop calls it back).
    void install(mg_context* ctx);
    // The access key's check before an upgrade (none when not set). Set before install().
    void setAccess(AccessHttp* access) { access_ = access; }

private:
    struct Route {
        SessionSocketEndpoint* self;
        plj::ws::clientType type;
    };
    static int onConnect(const mg_connection* conn, void* cbdata);
    static void onReady(mg_connection* conn, void* cbdata);
    static int onData(mg_connection* conn, int bits, char* data, size_t length, void* cbdata);
    static void onClose(const mg_connection* conn, void* cbdata);

    BrowserSessions& sessions_;
    AccessHttp* access_ = nullptr;
    Route native_;
    Route web_;
    std::mutex mutex_;
    QHash<const mg_connection*, std::shared_ptr<SocketPeer>> peers_;
};

}  // namespace plj::server
