/*
 * Holds the browser hand-over sessions in memory by id: each session keeps its attached peers with
 * their client type, a key-to-text map and the time of last use. A session is live while it has a
 * peer or was used within lifetime_ of now_(), which is injected. Public methods lock mutex_;
 * attach, detach and push collect their messages into a Delivery under the lock and send them
 * after releasing it. Expired sessions linger until prune, a reattach with their id, or never.
 */
#include "server/session/BrowserSessions.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "server/session/IdGenerator.h"
#include "server/session/SessionPeer.h"

namespace plj::server {

using plj::ws::SessionInformationsType;

namespace {

QByteArray json(std::initializer_list<std::pair<const char*, QString>> members) {
    QJsonObject o;
    for (const auto& [key, value] : members)
        o.insert(QLatin1String(key), value);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

}  // namespace

BrowserSessions::BrowserSessions(std::chrono::seconds lifetime,
                                 std::function<Clock::time_point()> now)
    : lifetime_(lifetime), now_(std::move(now)) {}

BrowserSessions::~BrowserSessions() = default;

// 1 to 64 ASCII letters, digits, '.', '_' or '-'; "a/b" fails on the '/'.
bool BrowserSessions::isValidId(const QString& id) {
    if (id.isEmpty() || id.size() > 64)
        return false;
    return std::all_of(id.cbegin(), id.cend(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
               c == QLatin1Char('_') || c == QLatin1Char('-');
    });
}

QString BrowserSessions::typeName(Type type) {
    return QLatin1String(plj::ws::enumName(type));
}

// Caller holds mutex_. With a lifetime of 60 s and no peers, a session last used 61 s ago is not
// live.
bool BrowserSessions::liveLocked(const Session& s) const {
    return !s.peers.empty() || now_() - s.lastUsed < lifetime_;
}

// Caller holds mutex_; an expired session is treated as absent.
BrowserSessions::Session* BrowserSessions::findLive(const QString& id) {
    auto it = sessions_.find(id);
    if (it == sessions_.end() || !liveLocked(it.value()))
        return nullptr;
    return &it.value();
}

// Draws again until the id contains neither client type name and is not in use.
QString BrowserSessions::newSessionIdLocked() const {
    // The desktop client looks for the client type names anywhere in a session answer.
    for (;;) {
        const QString id = IdGenerator::next(16);
        if (id.contains(QLatin1String("WEB_UI")) || id.contains(QLatin1String("NATIVE")))
            continue;
        if (!sessions_.contains(id))
            return id;
    }
}

// Called after the lock is released.
void BrowserSessions::deliver(const Delivery& delivery) {
    for (const auto& [peer, text] : delivery)
        peer->sendText(text);
}

// A valid, live requested id is joined; otherwise a fresh session is made. The joiner first gets
// the id and the sorted, comma-joined distinct types of the peers already there.
QString BrowserSessions::attach(const QString& requested, const std::shared_ptr<SessionPeer>& peer,
                                Type type) {
    Delivery delivery;
    QString id;
    {
        std::lock_guard lock(mutex_);
        Session* session = isValidId(requested) ? findLive(requested) : nullptr;
        if (session != nullptr) {
            id = requested;
        } else {
            // Also runs for an invalid or unknown id, where it removes nothing.
            sessions_.remove(requested);  // expired: its texts go with it
            id = newSessionIdLocked();
            session = &sessions_[id];
        }
        session->lastUsed = now_();
        QStringList others;
        bool typeWasThere = false;
        for (const Attached& a : session->peers) {
            const QString name = typeName(a.type);
            if (!others.contains(name))
                others << name;
            typeWasThere = typeWasThere || a.type == type;
        }
        // Two peers of one type are listed once, as a single name.
        others.sort();
        delivery.emplace_back(
            peer,
            json({{"sessionId", id}, {"connectedClientTypes", others.join(QLatin1Char(','))}}));
        // Only peers present before the join are told, and only when no peer of that type was
        // there.
        if (!typeWasThere) {
            const QByteArray notice = json({{"connectedClientType", typeName(type)}});
            for (const Attached& a : session->peers)
                delivery.emplace_back(a.peer, notice);
        }
        session->peers.push_back({peer, type});
    }
    deliver(delivery);
    return id;
}

// Removes the peer from the first session holding it and refreshes lastUsed, so the session lives
// lifetime_ after its last peer leaves.
void BrowserSessions::detach(const SessionPeer* peer) {
    Delivery delivery;
    {
        std::lock_guard lock(mutex_);
        for (auto it = sessions_.begin(); it != sessions_.end(); ++it) {
            auto& peers = it.value().peers;
            const auto found = std::find_if(peers.begin(), peers.end(), [&](const Attached& a) {
                return a.peer.get() == peer;
            });
            if (found == peers.end())
                continue;
            const Type type = found->type;
            peers.erase(found);
            it.value().lastUsed = now_();
            const bool typeStays = std::any_of(peers.cbegin(), peers.cend(),
                                               [&](const Attached& a) { return a.type == type; });
            // The others hear of it only when no peer of that type remains.
            if (!typeStays) {
                const QByteArray notice = json({{"disconnectedClientType", typeName(type)}});
                for (const Attached& a : peers)
                    delivery.emplace_back(a.peer, notice);
            }
            break;
        }
    }
    deliver(delivery);
}

bool BrowserSessions::isLive(const QString& sessionId) const {
    std::lock_guard lock(mutex_);
    auto it = sessions_.constFind(sessionId);
    return it != sessions_.cend() && liveLocked(it.value());
}

// Returns how many peers of the type took the text (sendText true); 0 for an unknown or expired
// session.
int BrowserSessions::push(const QString& sessionId, Type type, const QByteArray& text) {
    Delivery delivery;
    {
        std::lock_guard lock(mutex_);
        Session* session = findLive(sessionId);
        if (session == nullptr)
            return 0;
        session->lastUsed = now_();
        for (const Attached& a : session->peers) {
            if (a.type == type)
                delivery.emplace_back(a.peer, text);
        }
    }
    int reached = 0;
    for (const auto& [peer, t] : delivery)
        reached += peer->sendText(t) ? 1 : 0;
    return reached;
}

// Later items overwrite earlier texts under the same key; false when the session is not live.
bool BrowserSessions::save(const QString& sessionId,
                           const std::vector<SessionInformationsType>& items) {
    std::lock_guard lock(mutex_);
    Session* session = findLive(sessionId);
    if (session == nullptr)
        return false;
    session->lastUsed = now_();
    for (const SessionInformationsType& item : items)
        session->texts.insert(item.key, item.sessionInformation);
    return true;
}

// Absent keys are skipped. A key asked twice is returned twice, unless remove erased it at its
// first occurrence.
std::optional<std::vector<SessionInformationsType>> BrowserSessions::take(const QString& sessionId,
                                                                          const QStringList& keys,
                                                                          bool remove) {
    std::lock_guard lock(mutex_);
    Session* session = findLive(sessionId);
    if (session == nullptr)
        return std::nullopt;
    session->lastUsed = now_();
    std::vector<SessionInformationsType> found;
    for (const QString& key : keys) {
        auto it = session->texts.find(key);
        if (it == session->texts.end())
            continue;
        found.push_back({key, it.value()});
        if (remove)
            session->texts.erase(it);
    }
    return found;
}

// A running counter plus a six-character random part with '_' turned into '-', as "ctx3-" followed
// by those characters.
QString BrowserSessions::newContextId() {
    std::lock_guard lock(mutex_);
    return QStringLiteral("ctx%1-%2")
        .arg(++nextContext_)
        .arg(IdGenerator::next(6).replace(QLatin1Char('_'), QLatin1Char('-')));
}

// Drops every session that is not live, together with its texts.
void BrowserSessions::prune() {
    std::lock_guard lock(mutex_);
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        it = liveLocked(it.value()) ? std::next(it) : sessions_.erase(it);
    }
}

}  // namespace plj::server
