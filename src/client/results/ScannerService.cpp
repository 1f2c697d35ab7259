/*
 * Joins a key source, the registered-device list, the barcode input and scanner detection. Each
 * key event from the source goes to detection while detection is active, and to the barcode input
 * otherwise; the input passes completed barcodes to the callbacks. Every registry change is pushed
 * to both the input and the source by applyRegistry, then announced through devicesChanged.
 */
#include "client/results/ScannerService.h"

#include "client/results/BarcodeCallbacks.h"

namespace plj::client {

ScannerService::ScannerService(std::unique_ptr<ScannerSource> source, const QString& settingsFile,
                               BarcodeCallbacks& callbacks, BarcodeScannerInput::Clock clock,
                               QObject* parent)
    : QObject(parent),
      source_(std::move(source)),
      registry_(settingsFile),
      input_(std::move(clock)) {
    // The unique_ptr is the owner; clearing any Qt parent keeps a parent from deleting the source
    // a second time.
    source_->setParent(nullptr);
    // Captured by reference, so the callbacks object must outlive this service.
    input_.setBarcodeHandler([&callbacks](const QString& text) { callbacks.processBarcode(text); });
    detection_.setChangedHandler([this] {
        // Esc ends detection from the key handler; the source lets the keyboards go then.
        if (!detection_.isActive())
            source_->setCaptureAll(false);
        emit detectionChanged();
    });
    source_->setKeyHandler([this](const ScannerKeyEvent& event) {
        if (detection_.isActive())
            return detection_.handleKey(event);
        return input_.handleKey(event);
    });
    connect(source_.get(), &ScannerSource::devicesChanged, this, &ScannerService::devicesChanged);
    // Loaded before applyRegistry, so registered scanners are read from construction on.
    registry_.load();
    applyRegistry();
}

void ScannerService::setActivateHandler(std::function<void()> handler) {
    input_.setActivateHandler(std::move(handler));
}

bool ScannerService::registerDevice(const QString& device) {
    if (!registry_.add(device))
        return false;
    applyRegistry();
    emit devicesChanged();
    return true;
}

bool ScannerService::unregisterDevice(const QString& device) {
    if (!registry_.remove(device))
        return false;
    applyRegistry();
    emit devicesChanged();
    return true;
}

void ScannerService::startDetection() {
    detection_.start();
    // Capturing every keyboard lets detection see keys from devices that are not registered yet.
    source_->setCaptureAll(true);
}

void ScannerService::stopDetection() {
    // Capture is not switched off here; the changed handler set in the constructor does that once
    // detection is no longer active.
    detection_.stop();
}

void ScannerService::applyRegistry() {
    input_.setScanners(registry_.devices());
    source_->setScannerDevices(registry_.devices());
}

}  // namespace plj::client
