#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "client/results/ScannerKeyEvent.h"

namespace plj::client {

// Finding out which device is the scanner: while detection runs, every key event of every
// keyboard is taken; the first key of a device adds it to the list, and the characters it
// types are collected so the user sees which device produced the scanned code. Esc ends
// detection.
class ScannerDetection {
public:
    struct Detected {
        QString device;
        QString typed;
        bool operator==(const Detected&) const = default;
    };

    void start();
    void stop();
    bool isActive() const { return active_; }

    // Called after every change of the list or of the active state.
    void setChangedHandler(std::function<void()> handler) { onChanged_ = std::move(handler); }

    // True (taken) for every event while active.
    bool handleKey(const ScannerKeyEvent& event);

    // Devices in the order of their first key.
    const QList<Detected>& detected() const { return detected_; }

private:
    void changed() {
        if (onChanged_)
            onChanged_();
    }

    bool active_ = false;
    QList<Detected> detected_;
    std::function<void()> onChanged_;
};

}  // namespace plj::client
