/*
 * Keeps a mutex-guarded list of callbacks and one rejection handler. processBarcode offers the
 * text to the callbacks in registration order and stops at the first that returns true.
 */
#include "client/results/BarcodeCallbacks.h"

#include <QMutexLocker>

namespace plj::client {

void BarcodeCallbacks::AddBarcodeCallback(Callback callback) {
    const QMutexLocker lock(&mutex_);
    callbacks_.push_back(std::move(callback));
}

void BarcodeCallbacks::setRejectionHandler(RejectionHandler handler) {
    const QMutexLocker lock(&mutex_);
    onRejected_ = std::move(handler);
}

bool BarcodeCallbacks::processBarcode(const QString& text) {
    if (text.isEmpty())
        return false;
    RejectionHandler onRejected;
    {
        const QMutexLocker lock(&mutex_);
        for (const Callback& callback : callbacks_) {
            if (callback(text))
                return true;
        }
        // Copied under the lock so a concurrent setRejectionHandler cannot change the handler
        // while it runs.
        onRejected = onRejected_;
    }
    if (onRejected)
        onRejected(unknownBarcodeRejection());
    return false;
}

BarcodeCallbacks& barcodeCallbacks() {
    // Created once, on first use.
    static BarcodeCallbacks instance;
    return instance;
}

}  // namespace plj::client
