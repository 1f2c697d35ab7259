#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <functional>

#include "client/results/ScannerKeyEvent.h"

namespace plj::client {

// Tells barcode scanners from typing: keys of a registered scanner are collected per device
// into a barcode that Enter (or line feed) completes; every key event of a scanner is taken,
// so none reaches the focused control. A pause of more than 1500 ms between two keys of one
// scanner starts a new barcode. Keys of other devices are not taken.
//
// The lock covers the per-device buffers only; a completed barcode is handed on after it is
// released, so its handler may show a message or feed keys again.
class BarcodeScannerInput {
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;
    using BarcodeHandler = std::function<void(const QString& barcode)>;

    static constexpr qint64 kMaxKeyGapMs = 1500;

    explicit BarcodeScannerInput(Clock clock = {});

    // The registered scanners; buffers of devices that stay registered are kept.
    void setScanners(const QStringList& devices);
    bool isScanner(const QString& device) const;

    // Called with every completed, non-empty barcode.
    void setBarcodeHandler(BarcodeHandler handler) { onBarcode_ = std::move(handler); }
    // Called before the barcode handler: the program comes to the front.
    void setActivateHandler(std::function<void()> handler) { onActivate_ = std::move(handler); }

    // True when the event came from a registered scanner (the caller drops it).
    bool handleKey(const ScannerKeyEvent& event);

    // The text collected so far from a device.
    QString pendingText(const QString& device) const;

private:
    struct Buffer {
        QString text;
        qint64 lastKeyMs = 0;
    };

    Clock clock_;
    BarcodeHandler onBarcode_;
    std::function<void()> onActivate_;
    mutable QMutex mutex_;
    QHash<QString, Buffer> buffers_;
};

}  // namespace plj::client
