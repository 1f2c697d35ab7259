#pragma once

#include <QMutex>
#include <QString>
#include <functional>
#include <vector>

#include "client/results/BarcodeTexts.h"

namespace plj::client {

// The windows that act on a scanned or typed barcode, asked in the order they registered
// until one accepts the text. The result finder takes "A" and "B", the zone tally window "T",
// the result entry window "L"; a text no one accepts is rejected as "Ungültiger Barcode".
//
// A callback runs under the lock of the chain and must only note the text (DeferredBarcode);
// the rejection is reported after the lock is released, so a message box may run its own
// event loop.
class BarcodeCallbacks {
public:
    using Callback = std::function<bool(const QString& text)>;
    using RejectionHandler = std::function<void(const BarcodeRejection&)>;

    void AddBarcodeCallback(Callback callback);
    void setRejectionHandler(RejectionHandler handler);

    // Empty text is ignored (false, no rejection). True when a callback accepted the text.
    bool processBarcode(const QString& text);

private:
    QMutex mutex_;
    std::vector<Callback> callbacks_;
    RejectionHandler onRejected_;
};

// The chain of the running program; the windows register at creation.
BarcodeCallbacks& barcodeCallbacks();

}  // namespace plj::client
