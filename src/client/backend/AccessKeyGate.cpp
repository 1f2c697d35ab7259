/*
 * Keeps each server's access key in a cache filled from the settings, gives each call a Ticket
 * with the key and the count of answered questions, and decides after a refusal whether the call
 * is sent again. A call takes ticket() and then attach(); when it is refused, refused() or
 * refusedNow() either follows the last answer for tickets older than it, queues the callback while
 * a question is open, or asks through asker_. An answer stores the key, raises the round and
 * releases every queued callback with the same result. lock_ guards cache_ and round_, while
 * asking_, waiting_ and lastAnswerGaveKey_ are changed without it.
 */
#include "client/backend/AccessKeyGate.h"

#include <QUrl>

#include "client/platform/Settings.h"
#include "protocol/AccessKey.h"
#include "protocol/HttpTransport.h"

namespace plj::client {

namespace {

// Used when the address names no port, so "host" and "host:8080" share one entry.
constexpr int kDefaultPort = 8080;

const QString kWrongKey = QStringLiteral("Der Zugangsschlüssel ist falsch.");
const QString kNotAKey = QStringLiteral(
    "Das ist kein Zugangsschlüssel. Er besteht aus 32 Zeichen (Ziffern und die Buchstaben a "
    "bis f), meist in Gruppen zu vier geschrieben.");

}  // namespace

AccessKeyGate& AccessKeyGate::instance() {
    static AccessKeyGate gate;
    return gate;
}

bool AccessKeyGate::asksForKey(int exceptionId) {
    return exceptionId == kKeyMissing || exceptionId == kKeyWrong;
}

QString AccessKeyGate::serverOf(const QString& serverUrl) {
    const QString trimmed = serverUrl.trimmed();
    const QUrl url(trimmed.contains(QLatin1String("://")) ? trimmed
                                                          : QStringLiteral("http://") + trimmed);
    // Without a host the result is empty, and keyFor and storeKey then neither read nor write the
    // settings.
    if (url.host().isEmpty())
        return {};
    return url.host().toLower() + QLatin1Char(':') + QString::number(url.port(kDefaultPort));
}

QString AccessKeyGate::keyFor(const QString& serverUrl) {
    const QString server = serverOf(serverUrl);
    if (server.isEmpty())
        return {};
    const std::lock_guard guard(lock_);
    auto found = cache_.find(server);
    // The settings are read once per server; after that the cached value is used even if the
    // settings change.
    if (found == cache_.end()) {
        // A hand-edited entry that is no key is as good as none: the server would refuse it.
        const QString stored = plj::ws::AccessKey::normalized(
            ReadIniStr(QLatin1String(kSettingsSection), server, QString()));
        found = cache_.emplace(server, stored).first;
    }
    return found->second;
}

void AccessKeyGate::storeKey(const QString& serverUrl, const QString& key) {
    const QString server = serverOf(serverUrl);
    if (server.isEmpty())
        return;
    const std::lock_guard guard(lock_);
    if (key.isEmpty()) {
        RemoveIniItem(QLatin1String(kSettingsSection), server);
    } else {
        WriteIniStr(QLatin1String(kSettingsSection), server, key);
    }
    // The cache takes the key as given, so keyFor returns it without reading the settings again.
    cache_[server] = key;
}

AccessKeyGate::Ticket AccessKeyGate::ticket(const QString& serverUrl) {
    Ticket t;
    t.server = serverOf(serverUrl);
    // keyFor takes the lock itself, so the key and the round are read under two separate locks.
    t.key = keyFor(serverUrl);
    const std::lock_guard guard(lock_);
    t.round = round_;
    return t;
}

void AccessKeyGate::attach(plj::ws::HttpTransport& transport, const Ticket& ticket) {
    // The key is captured by value: a key stored later does not reach this transport, so a retry
    // needs a new ticket.
    transport.setBeforeSend(
        [key = ticket.key](plj::ws::SoapEnvelope& e) { plj::ws::AccessKey::write(e, key); });
}

void AccessKeyGate::refused(const Ticket& sent, int exceptionId, std::function<void(bool)> then) {
    // Other faults, such as 412, and tickets with no server fail at once without a question.
    if (!asksForKey(exceptionId) || sent.server.isEmpty()) {
        then(false);
        return;
    }
    // This callback is answered when the open question ends.
    if (asking_) {
        waiting_.push_back(std::move(then));
        return;
    }
    quint64 round = 0;
    {
        const std::lock_guard guard(lock_);
        round = round_;
    }
    // Suppose round_ is 3 after an answer: a call ticketed at round 2 follows lastAnswerGaveKey_,
    // while one ticketed at 3 opens a new question.
    if (sent.round < round) {
        // Sent before the last answer: the new key (or the cancel) holds for it too.
        then(lastAnswerGaveKey_);
        return;
    }
    asking_ = true;
    const bool gaveKey = ask(sent.server, exceptionId);
    asking_ = false;
    {
        const std::lock_guard guard(lock_);
        // The round also rises on cancel, so calls sent before it are not asked about again.
        ++round_;
    }
    lastAnswerGaveKey_ = gaveKey;
    std::vector<std::function<void(bool)>> waiting;
    // The queue is swapped out before the callbacks run, so a callback that is refused again
    // starts a fresh queue.
    waiting.swap(waiting_);
    then(gaveKey);
    for (const auto& w : waiting)
        w(gaveKey);
}

bool AccessKeyGate::refusedNow(const Ticket& sent, int exceptionId) {
    // A blocking caller cannot wait for a queued callback, so it fails here instead.
    if (asking_)
        return false;
    bool again = false;
    // With asking_ false, refused calls then before it returns on every path, so again is set.
    refused(sent, exceptionId, [&again](bool a) { again = a; });
    return again;
}

bool AccessKeyGate::ask(const QString& server, int exceptionId) {
    if (!asker_)
        return false;
    // The wrong-key text is shown only for 411; a missing key (410) shows no message first.
    QString message = exceptionId == kKeyWrong ? kWrongKey : QString();
    for (;;) {
        const std::optional<QString> text = asker_(server, message);
        if (!text)
            return false;
        // Text that does not normalise to a key asks again with kNotAKey; only a cancel ends with
        // false.
        const QString key = plj::ws::AccessKey::normalized(*text);
        if (key.isEmpty()) {
            message = kNotAKey;
            continue;  // each round is the user's own answer, not a loop of the client
        }
        storeKey(QStringLiteral("http://") + server, key);
        return true;
    }
}

void AccessKeyGate::setAsker(Asker asker) {
    asker_ = std::move(asker);
}

void AccessKeyGate::reset() {
    const std::lock_guard guard(lock_);
    cache_.clear();
    round_ = 0;
    lastAnswerGaveKey_ = false;
    asking_ = false;
    waiting_.clear();
}

}  // namespace plj::client
