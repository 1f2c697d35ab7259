#pragma once

#include <QRect>
#include <QSize>
#include <QStringList>

namespace plj::client {

// The messages the wait dialog shows: the newest is on top; closing a message removes its
// first entry, closing one that is not shown clears them all.
class WaitMessageStack {
public:
    void push(const QString& message) { messages_.append(message); }
    // Removes message (or everything when it is not there); true when the stack is now empty.
    bool close(const QString& message);
    QString top() const { return messages_.isEmpty() ? QString() : messages_.constLast(); }
    bool isEmpty() const { return messages_.isEmpty(); }
    const QStringList& messages() const { return messages_; }

    // Where the dialog goes on a monitor: centred horizontally, its bottom edge at the
    // golden section of the monitor's height.
    static QPoint placement(const QRect& monitor, QSize dialog);

private:
    QStringList messages_;
};

}  // namespace plj::client
