/*
 * Keeps the registered device names in a list whose index i matches the settings key keyOf(i) in
 * one section, so the file and the list stay in step. load rebuilds the list from the file, while
 * add and remove change the list and rewrite only the keys they touch, keeping the keys gap-free.
 * rows pairs each name with the source's connection state for display.
 */
#include "client/results/ScannerRegistry.h"

#include <algorithm>

#include "client/results/ScannerSource.h"
#include "core/IniFile.h"
#include "core/IniHandler.h"

namespace plj::client {

ScannerRegistry::ScannerRegistry(QString settingsFile) : settingsFile_(std::move(settingsFile)) {}

void ScannerRegistry::load() {
    // Cleared first, so a missing or unreadable file leaves an empty list rather than stale names.
    devices_.clear();
    const std::optional<IniFile> ini = IniFile::load(settingsFile_);
    if (!ini)
        return;
    // Reading stops at the first missing key: with Device0, Device1 and Device3 present, only the
    // first two are loaded.
    for (qsizetype i = 0;; ++i) {
        const std::optional<QString> device = ini->value(kSection, keyOf(i));
        if (!device)
            break;
        devices_.append(*device);
    }
}

bool ScannerRegistry::add(const QString& device) {
    // Duplicates are refused, so each name has exactly one slot and indexOf in remove finds it.
    if (devices_.contains(device))
        return false;
    devices_.append(device);
    WriteIniStr(settingsFile_, kSection, keyOf(devices_.size() - 1), device);
    return true;
}

bool ScannerRegistry::remove(const QString& device) {
    const qsizetype index = devices_.indexOf(device);
    if (index < 0)
        return false;
    // Swap with the last: removing A from [A,B,C] writes C to Device0 and deletes Device2, leaving
    // [C,B] with contiguous keys.
    const qsizetype last = devices_.size() - 1;
    if (index != last) {
        devices_[index] = devices_[last];
        WriteIniStr(settingsFile_, kSection, keyOf(index), devices_[index]);
    }
    devices_.removeLast();
    RemoveIniItem(settingsFile_, kSection, keyOf(last));
    return true;
}

QList<ScannerRegistry::Row> ScannerRegistry::rows(const ScannerSource& source) const {
    QList<Row> rows;
    for (const QString& device : devices_) {
        rows.append({source.isConnected(device) ? QStringLiteral("Verbunden")
                                                : QStringLiteral("Nicht Verbunden"),
                     device});
    }
    // Sorted here because removal reorders the stored list.
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.device < b.device; });
    return rows;
}

}  // namespace plj::client
