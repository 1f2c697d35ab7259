#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace plj::client {

class ScannerSource;

// The registered barcode scanners, kept in the settings file as "Device0", "Device1", ... of
// the section "InputDevices" (the device names). A scanner on another USB port is another
// device and is registered on its own.
class ScannerRegistry {
public:
    explicit ScannerRegistry(QString settingsFile);

    // Reads "Device0", "Device1", ... until a key is missing.
    void load();
    const QStringList& devices() const { return devices_; }
    bool contains(const QString& device) const { return devices_.contains(device); }

    // Appends the device as the next "DeviceN"; false when it is registered already.
    bool add(const QString& device);
    // Removes the device: the last device takes its slot and the last key is deleted.
    bool remove(const QString& device);

    struct Row {
        QString status;  // "Verbunden" or "Nicht Verbunden"
        QString device;
        bool operator==(const Row&) const = default;
    };
    // The list shown in the settings window, sorted by device name.
    QList<Row> rows(const ScannerSource& source) const;

    static inline const QString kSection = QStringLiteral("InputDevices");
    static QString keyOf(qsizetype index) {
        return QStringLiteral("Device") + QString::number(index);
    }

private:
    QString settingsFile_;
    QStringList devices_;
};

}  // namespace plj::client
