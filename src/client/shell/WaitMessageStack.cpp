#include "client/shell/WaitMessageStack.h"

#include <cmath>

namespace plj::client {

bool WaitMessageStack::close(const QString& message) {
    const qsizetype index = messages_.indexOf(message);
    if (index >= 0) {
        messages_.removeAt(index);
    } else {
        messages_.clear();
    }
    return messages_.isEmpty();
}

QPoint WaitMessageStack::placement(const QRect& monitor, QSize dialog) {
    const int left = monitor.left() + monitor.width() / 2 - dialog.width() / 2;
    // Rounded to the nearest integer, ties to even (the default rounding mode).
    const int top = monitor.top() +
                    static_cast<int>(std::nearbyint(monitor.height() / 2.618 - dialog.height()));
    return {left, top};
}

}  // namespace plj::client
