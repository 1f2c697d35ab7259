/*
 * Hands scanned texts to a handler after a short single-shot timer. The text is exchanged under a
 * mutex between the posting thread and the thread that owns the object.
 */
#include "client/results/DeferredBarcode.h"

#include <QMetaObject>
#include <QMutexLocker>

namespace plj::client {

DeferredBarcode::DeferredBarcode(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), timer_(this) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, &DeferredBarcode::fire);
}

void DeferredBarcode::post(const QString& text) {
    {
        const QMutexLocker lock(&mutex_);
        // A newer post before the timer fires replaces the text, and the restart postpones firing,
        // so only the last text is handled.
        pending_ = text;
    }
    // The timer belongs to this object's thread and is started there.
    QMetaObject::invokeMethod(&timer_, qOverload<>(&QTimer::start), Qt::AutoConnection);
}

void DeferredBarcode::fire() {
    QString text;
    {
        const QMutexLocker lock(&mutex_);
        // Swapping empties pending_ and lets the handler run without the lock held, so it may post
        // again.
        text.swap(pending_);
    }
    if (!text.isEmpty() && handler_)
        handler_(text);
}

}  // namespace plj::client
