#pragma once

#include <memory>

#include "client/shell/TPLJForm.h"

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace plj::client {

class BarcodeCallbacks;
class ScannerService;
class ScannerSource;

// "Barcodeeinstellungen": the registered barcode scanners with their connection state, the
// detection of a scanner by scanning any code with it, and registering or removing devices.
// Made at start-up, so that registered scanners work from the beginning; the window owns the
// program's ScannerService.
class TBarcodeSettingsForm : public TPLJForm {
    Q_OBJECT
public:
    // The program's window: scanners on this computer, the program's settings file and
    // barcode callbacks.
    explicit TBarcodeSettingsForm(QWidget* parent = nullptr);
    TBarcodeSettingsForm(std::unique_ptr<ScannerSource> source, const QString& settingsFile,
                         BarcodeCallbacks& callbacks, QWidget* parent = nullptr);
    ~TBarcodeSettingsForm() override;

    void reloadData() override;

    ScannerService& scanners() { return *service_; }

    // The controls, for tests.
    QTreeWidget* linkedDevices() const { return linked_; }
    QTreeWidget* detectedDevices() const { return detected_; }
    QPushButton* detectButton() const { return detectButton_; }
    QPushButton* registerButton() const { return registerButton_; }
    QPushButton* manualButton() const { return manualButton_; }

    // The "Entfernen" entry of the popup on the linked devices.
    void removeSelectedDevice();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    void fillLinkedDevices();
    void fillDetectedDevices();
    void toggleDetection();
    void registerSelectedDevice();
    void updateButtons();
    QString selectedDetectedDevice() const;

    std::unique_ptr<ScannerService> service_;
    QTreeWidget* linked_ = nullptr;
    QTreeWidget* detected_ = nullptr;
    QPushButton* detectButton_ = nullptr;
    QPushButton* registerButton_ = nullptr;
    QPushButton* manualButton_ = nullptr;
    QMenu* linkedMenu_ = nullptr;
};

}  // namespace plj::client
