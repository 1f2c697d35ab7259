/*
 * The settings window owns the program's ScannerService. The default constructor builds it from
 * the evdev source, the program's settings file and the shared callbacks, while the second
 * constructor takes these as arguments. Two trees show the state. The detected tree is rebuilt
 * from the detection state on detectionChanged, and the linked tree is rebuilt from the registry
 * rows on devicesChanged. Each rebuild clears its tree and creates it again. Device names travel
 * in kDeviceRole, so the buttons and the popup read names from items, not from display text.
 * Detection is toggled by a button and is stopped by Esc or by hiding the window.
 */
#include "client/results/TBarcodeSettingsForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/platform/Settings.h"
#include "client/results/BarcodeCallbacks.h"
#include "client/results/EvdevScannerSource.h"
#include "client/results/ScannerService.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

const bool registered = WindowRegistry::registerFactory(
    {roles::BarcodeSettingsForm, 100, [] { return std::make_unique<TBarcodeSettingsForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kDetectText = QStringLiteral("Barcodescanner erkennen");
const QString kStopText = QStringLiteral("Erkennung beenden");
const QString kScanPrompt =
    QStringLiteral("Scannen Sie einen beliebigen Code um den Scanner zu erkennen...");
const QString kDetectedRoot = QStringLiteral("Verfügbare Eingabegeräte");
const QString kTypedPrefix = QStringLiteral("Erkannte Eingabe: ");

// Device nodes of the detection tree carry the device name here.
constexpr int kDeviceRole = Qt::UserRole + 1;

}  // namespace

TBarcodeSettingsForm::TBarcodeSettingsForm(QWidget* parent)
    : TBarcodeSettingsForm(std::make_unique<EvdevScannerSource>(), settingsFilePath(),
                           barcodeCallbacks(), parent) {}

TBarcodeSettingsForm::TBarcodeSettingsForm(std::unique_ptr<ScannerSource> source,
                                           const QString& settingsFile, BarcodeCallbacks& callbacks,
                                           QWidget* parent)
    : TPLJForm(parent),
      service_(std::make_unique<ScannerService>(std::move(source), settingsFile, callbacks)) {
    setObjectName(roles::BarcodeSettingsForm.name());
    setWindowTitle(QStringLiteral("Barcodeeinstellungen"));
    build();

    service_->setActivateHandler([] {
        // A scan brings the program to the front when another program was active.
        if (QApplication::activeWindow() == nullptr) {
            WindowRegistry::instance().show(roles::MainForm);
        }
    });
    connect(service_.get(), &ScannerService::devicesChanged, this,
            &TBarcodeSettingsForm::fillLinkedDevices);
    // Both are refreshed, because a detection change can alter the button text and the tree
    // selection.
    connect(service_.get(), &ScannerService::detectionChanged, this, [this] {
        fillDetectedDevices();
        updateButtons();
    });
    // The signals only report later changes, so the initial state is filled in here.
    fillLinkedDevices();
    updateButtons();
}

TBarcodeSettingsForm::~TBarcodeSettingsForm() = default;

void TBarcodeSettingsForm::build() {
    auto* layout = new QGridLayout(this);

    auto* detectedLabel = new QLabel(QStringLiteral("Erkannte Eingabegeräte"), this);
    detected_ = new QTreeWidget(this);
    detected_->setObjectName(QStringLiteral("TreeView1"));
    detected_->setHeaderHidden(true);
    detected_->setColumnCount(1);
    detectButton_ = new QPushButton(kDetectText, this);
    detectButton_->setObjectName(QStringLiteral("DetectButton"));

    registerButton_ = new QPushButton(QStringLiteral(">"), this);
    registerButton_->setObjectName(QStringLiteral("AddButton"));

    auto* linkedLabel = new QLabel(QStringLiteral("Verknüpfte Eingabegeräte"), this);
    linked_ = new QTreeWidget(this);
    linked_->setObjectName(QStringLiteral("ListView1"));
    linked_->setRootIsDecorated(false);
    linked_->setHeaderLabels({QStringLiteral("Status"), QStringLiteral("Geräte-Anschluss-ID")});
    linked_->setContextMenuPolicy(Qt::CustomContextMenu);
    linkedMenu_ = new QMenu(this);
    QAction* remove = linkedMenu_->addAction(QStringLiteral("Entfernen"));
    connect(remove, &QAction::triggered, this, &TBarcodeSettingsForm::removeSelectedDevice);
    trackPopupMenu(linkedMenu_, 1);
    // The menu opens only over an item; a click on empty space shows nothing.
    connect(linked_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (linked_->itemAt(at))
            linkedMenu_->popup(linked_->viewport()->mapToGlobal(at));
    });

    auto* explanation = new QLabel(
        QStringLiteral("Ein Barcodescanner wird an dem USB-Anschluss erkannt, an dem er "
                       "angeschlossen ist. Wird er an einen anderen Anschluss gesteckt, gilt er "
                       "als anderes Gerät und muss für diesen Anschluss erneut verknüpft werden."),
        this);
    explanation->setWordWrap(true);
    manualButton_ = new QPushButton(QStringLiteral("Barcode manuell eingeben (Strg+B)"), this);
    manualButton_->setObjectName(QStringLiteral("ManualButton"));

    // Column 0 holds the detected tree, column 1 the ">" button and column 2 the linked tree; rows
    // 3 and 4 span all three columns.
    layout->addWidget(detectedLabel, 0, 0);
    layout->addWidget(linkedLabel, 0, 2);
    layout->addWidget(detected_, 1, 0);
    layout->addWidget(registerButton_, 1, 1, Qt::AlignVCenter);
    layout->addWidget(linked_, 1, 2);
    layout->addWidget(detectButton_, 2, 0);
    layout->addWidget(explanation, 3, 0, 1, 3);
    layout->addWidget(manualButton_, 4, 0, 1, 3, Qt::AlignLeft);
    resize(720, 360);

    connect(detectButton_, &QPushButton::clicked, this, &TBarcodeSettingsForm::toggleDetection);
    connect(registerButton_, &QPushButton::clicked, this,
            &TBarcodeSettingsForm::registerSelectedDevice);
    connect(detected_, &QTreeWidget::itemSelectionChanged, this,
            &TBarcodeSettingsForm::updateButtons);
    connect(manualButton_, &QPushButton::clicked, this,
            [] { WindowRegistry::instance().show(roles::BarcodeInputForm); });
}

void TBarcodeSettingsForm::reloadData() {
    fillLinkedDevices();
}

void TBarcodeSettingsForm::fillLinkedDevices() {
    linked_->clear();
    for (const ScannerRegistry::Row& row : service_->deviceRows()) {
        auto* item = new QTreeWidgetItem(linked_, {row.status, row.device});
        // The name is stored in column 0 under kDeviceRole, which removeSelectedDevice reads.
        item->setData(0, kDeviceRole, row.device);
    }
}

void TBarcodeSettingsForm::fillDetectedDevices() {
    // Read before clear(), so that the same device can be selected again after the rebuild: with
    // "X" selected, a new detection keeps "X" selected and ">" stays enabled.
    const QString selected = selectedDetectedDevice();
    const ScannerDetection& detection = service_->detection();
    detected_->clear();
    // With nothing detected, the tree shows the prompt while detection runs and is empty after it
    // stops.
    if (detection.detected().isEmpty()) {
        if (detection.isActive())
            new QTreeWidgetItem(detected_, {kScanPrompt});
        return;
    }
    auto* root = new QTreeWidgetItem(detected_, {kDetectedRoot});
    for (const ScannerDetection::Detected& device : detection.detected()) {
        auto* node = new QTreeWidgetItem(root, {device.device});
        node->setData(0, kDeviceRole, device.device);
        // The typed-text child carries no kDeviceRole, so selecting it gives an empty name.
        new QTreeWidgetItem(node, {kTypedPrefix + device.typed});
        node->setExpanded(true);
        if (device.device == selected)
            node->setSelected(true);
    }
    root->setExpanded(true);
}

void TBarcodeSettingsForm::toggleDetection() {
    if (service_->detection().isActive()) {
        service_->stopDetection();
    } else {
        service_->startDetection();
    }
}

// The root, the prompt and the typed-text nodes have no kDeviceRole data, so the invalid QVariant
// turns into an empty string for them.
QString TBarcodeSettingsForm::selectedDetectedDevice() const {
    const QList<QTreeWidgetItem*> items = detected_->selectedItems();
    return items.isEmpty() ? QString() : items.front()->data(0, kDeviceRole).toString();
}

void TBarcodeSettingsForm::registerSelectedDevice() {
    const QString device = selectedDetectedDevice();
    // The empty name from a non-device node is ignored here.
    if (!device.isEmpty())
        service_->registerDevice(device);
}

void TBarcodeSettingsForm::removeSelectedDevice() {
    const QList<QTreeWidgetItem*> items = linked_->selectedItems();
    // Only the first selected row is removed, by the name stored under kDeviceRole.
    if (!items.isEmpty())
        service_->unregisterDevice(items.front()->data(0, kDeviceRole).toString());
}

void TBarcodeSettingsForm::updateButtons() {
    detectButton_->setText(service_->detection().isActive() ? kStopText : kDetectText);
    // ">" is enabled only while a device node of the detected tree is selected.
    registerButton_->setEnabled(!selectedDetectedDevice().isEmpty());
}

void TBarcodeSettingsForm::keyPressEvent(QKeyEvent* event) {
    // Reaches the window when the keyboard could not be taken for detection.
    if (event->key() == Qt::Key_Escape && service_->detection().isActive()) {
        service_->stopDetection();
        return;
    }
    TPLJForm::keyPressEvent(event);
}

void TBarcodeSettingsForm::hideEvent(QHideEvent* event) {
    // Called whether or not detection runs, so hiding the window never leaves detection active.
    service_->stopDetection();
    TPLJForm::hideEvent(event);
}

}  // namespace plj::client
