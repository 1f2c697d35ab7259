#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

#include "client/results/ScannerKeyEvent.h"

namespace plj::client {

// Where key events of barcode scanners come from. A source reads the registered scanners
// (and, while capturing all, every keyboard) and keeps their keys from reaching the focused
// control; every other keyboard is left alone and types as usual.
//
// Implementations: the Linux evdev source, and a fake for tests.
class ScannerSource : public QObject {
    Q_OBJECT
public:
    // Returns true when the event was taken; the source then drops it.
    using KeyHandler = std::function<bool(const ScannerKeyEvent&)>;

    explicit ScannerSource(QObject* parent = nullptr) : QObject(parent) {}

    void setKeyHandler(KeyHandler handler) { handler_ = std::move(handler); }

    // Names of the keyboard-class devices present now.
    virtual QStringList availableDevices() const = 0;
    // The registered scanners: read while they are present.
    virtual void setScannerDevices(const QStringList& devices) = 0;
    // True when the device is present and its keys can be read (and kept from the system).
    virtual bool isConnected(const QString& device) const = 0;
    // While on, every keyboard is read and kept from the system (scanner detection).
    virtual void setCaptureAll(bool on) = 0;

signals:
    // A device was plugged in or removed, or a device could be opened or was lost.
    void devicesChanged();

protected:
    bool deliver(const ScannerKeyEvent& event) { return handler_ && handler_(event); }

private:
    KeyHandler handler_;
};

}  // namespace plj::client
