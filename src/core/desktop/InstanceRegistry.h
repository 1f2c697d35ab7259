#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace plj {

struct RunningInstance {
    QString socketPath;
    QString caption;  // the main window's caption, sanitised (InstanceProtocol)
};

// How long a caller waits for a running client.
struct InstanceTimeouts {
    int connectMs = 500;
    int replyMs = 1500;
};

// The caller's side of the running-client registry (see InstanceDirectory and
// InstanceProtocol): used by a starting client to find another one and by the launcher to
// bring a running client to the front. Blocking, with short time-outs; needs no event loop.
class InstanceRegistry {
public:
    using Timeouts = InstanceTimeouts;

    // The clients serving a socket in folder, ordered by socket name, leaving out the socket
    // ownSocket. A socket nobody listens on any more (a client that crashed) is removed; a
    // client that does not answer in time is left out but its socket stays.
    static QList<RunningInstance> enumerate(const QString& folder, const QString& ownSocket,
                                            Timeouts timeouts);
    // The same in the user's folder (InstanceDirectory::path(false)).
    static QList<RunningInstance> enumerate(const QString& ownSocket = QString());

    // The caption of the client at socketPath, or std::nullopt when it does not answer.
    static std::optional<QString> askCaption(const QString& socketPath, Timeouts timeouts = {});
    // Asks the client at socketPath to bring its main window to the front; true when it
    // confirmed.
    static bool activate(const QString& socketPath, Timeouts timeouts = {});

private:
    enum class Outcome { Answered, Stale, NoAnswer };
    static Outcome exchange(const QString& socketPath, QByteArrayView request, Timeouts timeouts,
                            QByteArray& reply);
};

}  // namespace plj
