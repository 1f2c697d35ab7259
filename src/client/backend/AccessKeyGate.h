#pragma once

#include <QString>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace plj::ws {
class HttpTransport;
}

namespace plj::client {

// The server's access key on the client: the key stored for each server (settings section
// "AccessKeys", keyed by "host:port"), attached to every call, and the one question for a
// new key when the server refuses a call.
//
// A refused call is never asked about on the worker that made it: its result goes to the
// user-interface thread as usual, and there refused() asks the user (through the installed
// Asker) and tells the caller whether to send the call again with the new key. While one
// question is open, further refused calls wait for its answer instead of asking each; calls
// that were sent before a question was answered follow that answer without a question of
// their own. So every question needs a new refusal of a call sent after the last answer,
// and the client never asks in a loop.
class AccessKeyGate {
public:
    // The server's faults: no key sent, a wrong key, too many wrong keys from this address
    // (the key was not even checked).
    static constexpr int kKeyMissing = 410;
    static constexpr int kKeyWrong = 411;
    static constexpr int kKeyThrottled = 412;

    static constexpr const char* kSettingsSection = "AccessKeys";

    // What a call was sent with: the server, its key then (may be empty) and the number of
    // questions answered until then.
    struct Ticket {
        QString server;  // "host:port"
        QString key;
        quint64 round = 0;
    };

    // Asks the user for the key of server ("host:port"); message (may be empty) is shown
    // before the prompt. The text entered, or std::nullopt when cancelled.
    using Asker =
        std::function<std::optional<QString>(const QString& server, const QString& message)>;

    static AccessKeyGate& instance();

    // Whether a fault with this id is answered by asking for a key (410, 411).
    static bool asksForKey(int exceptionId);
    // "host:port" of a server address ("http://host:8080/…", "host", "host:9090"); the port
    // is 8080 when none is given.
    static QString serverOf(const QString& serverUrl);

    // The key stored for the server (normalised), empty when none.
    QString keyFor(const QString& serverUrl);
    // Stores a normalised key for the server; an empty key removes the entry.
    void storeKey(const QString& serverUrl, const QString& key);
    Ticket ticket(const QString& serverUrl);
    // Adds the ticket's key to every request sent through transport (replaces its
    // before-send hook; for transports that have no other hook).
    static void attach(plj::ws::HttpTransport& transport, const Ticket& ticket);

    // On the user-interface thread, after a call sent with `sent` ended with exceptionId:
    // then(true) when it is to be sent again (the server has a new key now), then(false) when
    // it fails as it is. then may run later, from the handling of another refused call.
    void refused(const Ticket& sent, int exceptionId, std::function<void(bool)> then);
    // The same for a call made on the user-interface thread itself: whether to send it again.
    // Refused while a question is open (a nested event loop), it fails.
    bool refusedNow(const Ticket& sent, int exceptionId);

    void setAsker(Asker asker);
    // Forgets what was read from the settings and the questions answered: the state of a
    // fresh program start (for tests).
    void reset();

    AccessKeyGate(const AccessKeyGate&) = delete;
    AccessKeyGate& operator=(const AccessKeyGate&) = delete;

private:
    AccessKeyGate() = default;

    bool ask(const QString& server, int exceptionId);

    std::mutex lock_;  // guards the cache; workers read keys through ticket()
    std::map<QString, QString> cache_;
    // The rest is used on the user-interface thread only.
    Asker asker_;
    quint64 round_ = 0;
    bool lastAnswerGaveKey_ = false;
    bool asking_ = false;
    std::vector<std::function<void(bool)>> waiting_;
};

}  // namespace plj::client
