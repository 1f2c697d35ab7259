/*
 * Acts as the caller's side of the registry over local sockets. exchange does one blocking round:
 * it connects, sends one request line, collects at most one reply line until the deadline, and
 * classifies the result. enumerate walks the socket folder, filters entries by name and ownership,
 * asks each client for its caption and deletes sockets whose server is gone. askCaption and
 * activate are each a single exchange with one socket.
 */
#include "core/desktop/InstanceRegistry.h"

#include "core/desktop/InstanceDirectory.h"
#include "core/desktop/InstanceProtocol.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>

namespace plj {

InstanceRegistry::Outcome InstanceRegistry::exchange(const QString& socketPath,
                                                     QByteArrayView request, Timeouts timeouts,
                                                     QByteArray& reply) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeouts.connectMs)) {
        const auto error = socket.error();
        // Refused or not found means no server listens any more, so the socket file is stale. A
        // timeout or any other error is treated as a live client that does not answer.
        const bool stale = error == QLocalSocket::ConnectionRefusedError ||
                           error == QLocalSocket::ServerNotFoundError;
        return stale ? Outcome::Stale : Outcome::NoAnswer;
    }
    socket.write(InstanceProtocol::encodeLine(request));
    QDeadlineTimer deadline(timeouts.replyMs);
    QByteArray buffer;
    while (true) {
        // Never more than one line's worth is taken in, whatever the peer sends.
        buffer += socket.read(InstanceProtocol::kMaxReplyBytes + 2 - buffer.size());
        bool tooLong = false;
        if (std::optional<QByteArray> line =
                InstanceProtocol::takeLine(buffer, InstanceProtocol::kMaxReplyBytes, tooLong)) {
            reply = *line;
            return Outcome::Answered;
        }
        if (tooLong || deadline.hasExpired()) {
            return Outcome::NoAnswer;
        }
        // This check comes after takeLine, so a line that arrived just before the peer closed is
        // still accepted.
        if (socket.state() != QLocalSocket::ConnectedState && socket.bytesAvailable() == 0) {
            return Outcome::NoAnswer;  // closed without a complete line
        }
        // The wait is at least 1 ms. An expired deadline gives 0 and an unlimited one gives -1,
        // and -1 would make waitForReadyRead wait without limit.
        socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
}

QList<RunningInstance> InstanceRegistry::enumerate(const QString& folder, const QString& ownSocket,
                                                   Timeouts timeouts) {
    QList<RunningInstance> found;
    if (folder.isEmpty()) {
        return found;
    }
    const QDir dir(folder);
    // System is needed because sockets are not regular files. Sorting by name makes the result
    // ordered by socket name.
    const QStringList names = dir.entryList(QDir::System | QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (!InstanceDirectory::isSocketFileName(name)) {
            continue;
        }
        const QString path = dir.filePath(name);
        // cleanPath on both sides lets a path with doubled slashes or dot segments still match the
        // caller's own socket.
        if (!ownSocket.isEmpty() && QDir::cleanPath(path) == QDir::cleanPath(ownSocket)) {
            continue;
        }
        // Ownership is checked with lstat, so links and other users' sockets are neither contacted
        // nor deleted.
        if (!InstanceDirectory::isOwnSocket(path)) {
            continue;
        }
        QByteArray reply;
        switch (exchange(path, InstanceProtocol::kCaption, timeouts, reply)) {
            case Outcome::Answered:
                found.append({path, InstanceProtocol::sanitizeCaption(QString::fromUtf8(reply))});
                break;
            case Outcome::Stale:
                // Only entries that passed the name and ownership checks reach this point, and
                // only when the connect was refused or found no server.
                QFile::remove(path);
                break;
            case Outcome::NoAnswer:
                break;
        }
    }
    return found;
}

QList<RunningInstance> InstanceRegistry::enumerate(const QString& ownSocket) {
    // When no usable folder exists, path(false) returns an empty string, and enumerate then
    // returns an empty list. The folder is never created here.
    return enumerate(InstanceDirectory::path(false), ownSocket, Timeouts{});
}

std::optional<QString> InstanceRegistry::askCaption(const QString& socketPath, Timeouts timeouts) {
    QByteArray reply;
    if (exchange(socketPath, InstanceProtocol::kCaption, timeouts, reply) != Outcome::Answered) {
        return std::nullopt;
    }
    return InstanceProtocol::sanitizeCaption(QString::fromUtf8(reply));
}

bool InstanceRegistry::activate(const QString& socketPath, Timeouts timeouts) {
    QByteArray reply;
    // Any other answer, including unknown, counts as failure.
    return exchange(socketPath, InstanceProtocol::kActivate, timeouts, reply) ==
               Outcome::Answered &&
           reply == InstanceProtocol::kOk;
}

}  // namespace plj
