/*
 * Collects key events per registered scanner into a buffer keyed by device name. handleKey updates
 * the buffer under the mutex. When Enter or line feed completes a barcode, the activate and
 * barcode handlers run after the lock is released. The clock can be supplied so the key-gap rule
 * can run on a given time.
 */
#include "client/results/BarcodeScannerInput.h"

#include <QMutexLocker>
#include <chrono>

namespace plj::client {

BarcodeScannerInput::BarcodeScannerInput(Clock clock) : clock_(std::move(clock)) {
    if (!clock_) {
        // Default: milliseconds of the steady clock.
        clock_ = [] {
            using namespace std::chrono;
            return qint64(
                duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
        };
    }
}

void BarcodeScannerInput::setScanners(const QStringList& devices) {
    const QMutexLocker lock(&mutex_);
    QHash<QString, Buffer> buffers;
    for (const QString& device : devices)
        buffers.insert(device, buffers_.value(device));
    buffers_.swap(buffers);
}

bool BarcodeScannerInput::isScanner(const QString& device) const {
    const QMutexLocker lock(&mutex_);
    return buffers_.contains(device);
}

bool BarcodeScannerInput::handleKey(const ScannerKeyEvent& event) {
    QString completed;
    {
        const QMutexLocker lock(&mutex_);
        const auto it = buffers_.find(event.device);
        if (it == buffers_.end())
            return false;
        // Key releases from a scanner are taken but leave the buffer alone.
        if (!event.down)
            return true;
        Buffer& buffer = *it;
        if (event.keyCode == ScannerKeyEvent::kEnter ||
            event.keyCode == ScannerKeyEvent::kLineFeed) {
            // Swapping empties the buffer; an Enter with nothing collected yields an empty string,
            // so no handler runs.
            completed.swap(buffer.text);
        } else {
            const qint64 now = clock_();
            // Keys at 1000 and 2600 ms are 1600 apart, over 1500, so the earlier text is dropped;
            // the first key compares against lastKeyMs 0.
            if (now - buffer.lastKeyMs > kMaxKeyGapMs)
                buffer.text.clear();
            const QChar c = ScannerKeyEvent::characterOf(event.keyCode);
            // A key without a character adds nothing but still refreshes lastKeyMs.
            if (!c.isNull())
                buffer.text += c;
            buffer.lastKeyMs = now;
        }
    }
    if (!completed.isEmpty()) {
        if (onActivate_)
            onActivate_();
        if (onBarcode_)
            onBarcode_(completed);
    }
    return true;
}

QString BarcodeScannerInput::pendingText(const QString& device) const {
    const QMutexLocker lock(&mutex_);
    return buffers_.value(device).text;
}

}  // namespace plj::client
