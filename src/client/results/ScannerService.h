#pragma once

#include <QObject>
#include <memory>

#include "client/results/BarcodeScannerInput.h"
#include "client/results/ScannerDetection.h"
#include "client/results/ScannerRegistry.h"
#include "client/results/ScannerSource.h"

namespace plj::client {

class BarcodeCallbacks;

// Barcode scanners of the running program, created at start-up so registered scanners work
// from the beginning: the registered devices from the settings file, the source that reads
// them, and the routing of their keys either to scanner detection (while it runs) or to the
// barcode input, whose completed barcodes go to the barcode callbacks.
class ScannerService : public QObject {
    Q_OBJECT
public:
    ScannerService(std::unique_ptr<ScannerSource> source, const QString& settingsFile,
                   BarcodeCallbacks& callbacks, BarcodeScannerInput::Clock clock = {},
                   QObject* parent = nullptr);

    ScannerSource& source() { return *source_; }
    const ScannerRegistry& registry() const { return registry_; }
    const ScannerDetection& detection() const { return detection_; }
    const BarcodeScannerInput& input() const { return input_; }

    // The program comes to the front when a scanner completes a barcode.
    void setActivateHandler(std::function<void()> handler);

    // Registers a device (false when registered already) or removes one; both are written
    // to the settings file and take effect at once.
    bool registerDevice(const QString& device);
    bool unregisterDevice(const QString& device);
    QList<ScannerRegistry::Row> deviceRows() const { return registry_.rows(*source_); }

    // While detection runs every keyboard is read and none of its keys reaches a control.
    void startDetection();
    void stopDetection();

signals:
    // The registered devices or their connection changed.
    void devicesChanged();
    // Detection started, stopped, or saw a key.
    void detectionChanged();

private:
    void applyRegistry();

    std::unique_ptr<ScannerSource> source_;
    ScannerRegistry registry_;
    BarcodeScannerInput input_;
    ScannerDetection detection_;
};

}  // namespace plj::client
