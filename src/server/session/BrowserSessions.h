#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "protocol/types/AllTypes.h"

namespace plj::server {

class SessionPeer;

// The sessions that link a browser page and a desktop client. Each session has its peers
// (the WebSockets attached to it, each of one client type) and the texts a page stored for
// the client (key → text). A session stays live while a peer is attached and for the
// lifetime after it was last used; then it and its texts are forgotten.
//
// Every text sent to a peer is compact JSON whose values are strings:
//   the answer to a peer that attached: {"connectedClientTypes":"<other types>","sessionId":"…"}
//   to the other peers, when the first peer of a type came or the last one went:
//     {"connectedClientType":"WEB_UI"} / {"disconnectedClientType":"WEB_UI"}
class BrowserSessions {
public:
    using Clock = std::chrono::steady_clock;
    using Type = plj::ws::clientType;

    explicit BrowserSessions(std::chrono::seconds lifetime = std::chrono::hours(24),
                             std::function<Clock::time_point()> now = &Clock::now);
    ~BrowserSessions();
    BrowserSessions(const BrowserSessions&) = delete;
    BrowserSessions& operator=(const BrowserSessions&) = delete;

    // Session and context ids: 1 to 64 characters of [A-Za-z0-9._-].
    static bool isValidId(const QString& id);
    static QString typeName(Type type);

    // Attaches the peer to the requested session when that is live, else to a new one; sends
    // the peer its session answer and tells the other peers. Returns the session id.
    QString attach(const QString& requested, const std::shared_ptr<SessionPeer>& peer, Type type);
    // Detaches the peer (its connection ended) and tells the other peers.
    void detach(const SessionPeer* peer);

    bool isLive(const QString& sessionId) const;
    // Sends the text to every peer of the type in the session; the number of peers reached.
    int push(const QString& sessionId, Type type, const QByteArray& text);

    // Stores texts under their keys (replacing); false when the session is not live.
    bool save(const QString& sessionId, const std::vector<plj::ws::SessionInformationsType>& items);
    // The stored texts of the asked keys that exist, in the order asked, removed when asked
    // to; nullopt when the session is not live.
    std::optional<std::vector<plj::ws::SessionInformationsType>> take(const QString& sessionId,
                                                                      const QStringList& keys,
                                                                      bool remove);
    // A fresh context id for the texts of one hand-over.
    QString newContextId();

    // Forgets sessions that are no longer live.
    void prune();

private:
    struct Attached {
        std::shared_ptr<SessionPeer> peer;
        Type type;
    };
    struct Session {
        Clock::time_point lastUsed;
        std::vector<Attached> peers;
        QHash<QString, QString> texts;
    };
    using Delivery = std::vector<std::pair<std::shared_ptr<SessionPeer>, QByteArray>>;

    bool liveLocked(const Session& s) const;
    Session* findLive(const QString& id);
    QString newSessionIdLocked() const;
    static void deliver(const Delivery& delivery);

    std::chrono::seconds lifetime_;
    std::function<Clock::time_point()> now_;
    mutable std::mutex mutex_;
    QHash<QString, Session> sessions_;
    int nextContext_ = 0;
};

}  // namespace plj::server
