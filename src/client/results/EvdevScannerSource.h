#pragma once

#include <QFileSystemWatcher>
#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "client/results/ScannerSource.h"

namespace plj::client {

// Scanners on Linux: the keyboard-class entries of /dev/input/by-path ("...-event-kbd"),
// named by their entry, so a device keeps its name across restarts and is told apart by the
// USB port it is plugged into. A registered scanner is opened and grabbed (EVIOCGRAB): its
// keys reach this program only, never the focused window of the desktop. Plugging and
// unplugging is seen by watching the folder.
//
// A device that cannot be opened or grabbed (no permission to read input devices, another
// program holds it) counts as not connected; it is tried again on the next change.
class EvdevScannerSource : public ScannerSource {
    Q_OBJECT
public:
    // Opens a device node for reading without blocking and grabs it; the descriptor or -1.
    using DeviceOpener = std::function<int(const QString& path)>;

    static inline const QString kDefaultDirectory = QStringLiteral("/dev/input/by-path");

    explicit EvdevScannerSource(QString directory = kDefaultDirectory, DeviceOpener opener = {},
                                QObject* parent = nullptr);
    ~EvdevScannerSource() override;

    QStringList availableDevices() const override;
    void setScannerDevices(const QStringList& devices) override;
    bool isConnected(const QString& device) const override;
    void setCaptureAll(bool on) override;

    // The default opener.
    static int openAndGrab(const QString& path);
    // Linux key code -> the key code of ScannerKeyEvent; 0 for keys no barcode uses.
    static int virtualKeyOf(int evdevCode);

private:
    struct OpenDevice;

    // Opens what should be open and closes what should not; true when that changed anything.
    bool refresh();
    void watchFolder();
    void onFolderChanged();
    void readDevice(const QString& device);
    void closeDevice(const QString& device);

    QString directory_;
    DeviceOpener opener_;
    QStringList scanners_;
    bool captureAll_ = false;
    QFileSystemWatcher watcher_;
    std::map<QString, std::unique_ptr<OpenDevice>> open_;
};

}  // namespace plj::client
