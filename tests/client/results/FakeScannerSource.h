#pragma once

#include <QString>
#include <QStringList>

#include "client/results/ScannerSource.h"

namespace plj::client {

// Keyboards and scanners for tests. Devices in `present` are plugged in; typing on one
// offers its key events to the key handler, and the characters of keys not taken reach the
// focused control (`focusedInput`), as the desktop would deliver them.
class FakeScannerSource : public ScannerSource {
public:
    QStringList present;
    QStringList unreadable;  // plugged in, but this program may not read them
    QStringList scanners;
    bool captureAll = false;
    QString focusedInput;

    QStringList availableDevices() const override { return present; }
    void setScannerDevices(const QStringList& devices) override { scanners = devices; }
    bool isConnected(const QString& device) const override {
        return present.contains(device) && !unreadable.contains(device) &&
               (captureAll || scanners.contains(device));
    }
    void setCaptureAll(bool on) override { captureAll = on; }

    // Each character as key down and key up; "\n" is Enter, "\x1b" Esc.
    void type(const QString& device, const QString& text);
    void key(const QString& device, int keyCode, bool down, QChar typed = QChar());

    void plug(const QString& device);
    void unplug(const QString& device);
};

}  // namespace plj::client
