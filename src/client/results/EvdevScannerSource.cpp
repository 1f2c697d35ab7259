/*
 * Reads barcode scanners that present themselves as Linux input keyboards, from a folder of device
 * entries whose names end in "-event-kbd". refresh opens and exclusively grabs each entry that is
 * chosen (or every one, with captureAll) and closes the rest. A socket notifier per open device
 * triggers readDevice, which turns raw key events into ScannerKeyEvents and delivers them in
 * order. A file system watcher on the folder and its nearest existing ancestor re-runs refresh
 * when devices come or go.
 */
#include "client/results/EvdevScannerSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <vector>

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plj::client {

// Owns one open descriptor; erasing the record from open_ is how a device is closed.
struct EvdevScannerSource::OpenDevice {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    QByteArray pending;  // a partly read event

    ~OpenDevice() {
        // The notifier goes first so it never watches a closed descriptor.
        notifier.reset();
        // Closing the descriptor also ends the grab.
        ::close(fd);
    }
};

namespace {

const QString kKeyboardSuffix = QStringLiteral("-event-kbd");

}  // namespace

EvdevScannerSource::EvdevScannerSource(QString directory, DeviceOpener opener, QObject* parent)
    : ScannerSource(parent), directory_(std::move(directory)), opener_(std::move(opener)) {
    // Without an opener, the real open-and-grab is used.
    if (!opener_)
        opener_ = &EvdevScannerSource::openAndGrab;
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
            &EvdevScannerSource::onFolderChanged);
    watchFolder();
}

EvdevScannerSource::~EvdevScannerSource() = default;

int EvdevScannerSource::openAndGrab(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking so readDevice can read until EAGAIN without waiting.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // EVIOCGRAB makes this descriptor the only receiver of the device's events, so scanned keys do
    // not also reach other readers; a failed grab counts as a failed open.
    if (::ioctl(fd, EVIOCGRAB, 1) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QStringList EvdevScannerSource::availableDevices() const {
    QStringList devices;
    // QDir::System is included so device nodes and links to them are listed, not only regular
    // files.
    const QStringList entries =
        QDir(directory_)
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.endsWith(kKeyboardSuffix))
            devices.append(entry);
    }
    return devices;
}

void EvdevScannerSource::setScannerDevices(const QStringList& devices) {
    scanners_ = devices;
    if (refresh())
        emit devicesChanged();
}

bool EvdevScannerSource::isConnected(const QString& device) const {
    return open_.count(device) > 0;
}

void EvdevScannerSource::setCaptureAll(bool on) {
    captureAll_ = on;
    if (refresh())
        emit devicesChanged();
}

// Returns whether any device was opened or closed. A device that cannot be opened is skipped and
// tried again on the next refresh.
bool EvdevScannerSource::refresh() {
    const QStringList available = availableDevices();
    QSet<QString> wanted;
    for (const QString& device : available) {
        if (captureAll_ || scanners_.contains(device))
            wanted.insert(device);
    }
    bool changed = false;
    for (auto it = open_.begin(); it != open_.end();) {
        if (wanted.contains(it->first)) {
            ++it;
        } else {
            // Erasing destroys the OpenDevice, which closes the descriptor and releases the grab.
            it = open_.erase(it);
            changed = true;
        }
    }
    for (const QString& device : std::as_const(wanted)) {
        if (open_.count(device))
            continue;
        const int fd = opener_(directory_ + QLatin1Char('/') + device);
        if (fd < 0)
            continue;
        auto opened = std::make_unique<OpenDevice>();
        opened->fd = fd;
        opened->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        // The lambda captures the name, not the record, and readDevice looks the name up again, so
        // a device closed meanwhile is ignored.
        connect(opened->notifier.get(), &QSocketNotifier::activated, this,
                [this, device] { readDevice(device); });
        open_.emplace(device, std::move(opened));
        changed = true;
    }
    return changed;
}

void EvdevScannerSource::watchFolder() {
    // The paths are removed and re-added each time, since which folders exist changes when the
    // device folder appears or disappears.
    const QStringList watched = watcher_.directories();
    if (!watched.isEmpty())
        watcher_.removePaths(watched);
    // The folder itself, and the nearest folder above it that exists, to see it appear or go
    // (the kernel removes by-path when the last such device is unplugged).
    QStringList paths;
    if (QFileInfo(directory_).isDir())
        paths.append(directory_);
    QDir above(directory_);
    // Stops at the first existing ancestor; when the folder exists, its parent is watched too, so
    // the folder's removal is noticed.
    while (above.cdUp()) {
        if (above.exists()) {
            paths.append(above.path());
            break;
        }
    }
    if (!paths.isEmpty())
        watcher_.addPaths(paths);
}

void EvdevScannerSource::onFolderChanged() {
    watchFolder();
    // devicesChanged is emitted even when refresh changed nothing, because the list of available
    // devices may have changed.
    refresh();
    emit devicesChanged();
}

void EvdevScannerSource::readDevice(const QString& device) {
    const auto found = open_.find(device);
    if (found == open_.end())
        return;
    OpenDevice& open = *found->second;

    std::vector<ScannerKeyEvent> events;
    bool lost = false;
    // Room for 64 events per read call; the loop repeats until the descriptor has nothing more.
    char chunk[64 * sizeof(input_event)];
    for (;;) {
        const ssize_t n = ::read(open.fd, chunk, sizeof chunk);
        if (n > 0) {
            // Bytes collect in pending, which keeps an incomplete trailing event for the next
            // call.
            open.pending.append(chunk, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN: everything read. End of file or ENODEV: the device was unplugged.
        lost = !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
        break;
    }
    qsizetype used = 0;
    // Only whole input_event records are decoded; memcpy copies each one out of the byte buffer
    // instead of casting into it.
    for (; used + qsizetype(sizeof(input_event)) <= open.pending.size();
         used += sizeof(input_event)) {
        input_event event;
        std::memcpy(&event, open.pending.constData() + used, sizeof event);
        // Value 0 is a release; 1 a press and 2 a repeat, both count as key down.
        if (event.type == EV_KEY)
            events.push_back({device, virtualKeyOf(event.code), event.value != 0});
    }
    // Consumed bytes are removed, and a partial event stays at the front.
    open.pending.remove(0, used);

    if (lost) {
        // The record is destroyed here, and nothing below uses it on this path; the events already
        // read are still delivered.
        closeDevice(device);
        emit devicesChanged();
    } else {
        // A handler may run an event loop (a message box); this device is not read again
        // until its events so far are delivered, so they stay in order.
        open.notifier->setEnabled(false);
    }
    for (const ScannerKeyEvent& event : events)
        deliver(event);
    if (!lost) {
        // Looked up again because a handler may have closed the device, for instance through
        // setScannerDevices or a refresh.
        const auto again = open_.find(device);
        if (again != open_.end())
            again->second->notifier->setEnabled(true);
    }
}

void EvdevScannerSource::closeDevice(const QString& device) {
    open_.erase(device);
}

// Digits and letters map to the character of the key's unshifted symbol, and letters come out
// upper case whatever the shift state; keys not listed give 0.
int EvdevScannerSource::virtualKeyOf(int evdevCode) {
    // Letters by their place on a US keyboard, as scanners send them.
    switch (evdevCode) {
        case KEY_0:
            return '0';
        case KEY_1:
            return '1';
        case KEY_2:
            return '2';
        case KEY_3:
            return '3';
        case KEY_4:
            return '4';
        case KEY_5:
            return '5';
        case KEY_6:
            return '6';
        case KEY_7:
            return '7';
        case KEY_8:
            return '8';
        case KEY_9:
            return '9';
        case KEY_A:
            return 'A';
        case KEY_B:
            return 'B';
        case KEY_C:
            return 'C';
        case KEY_D:
            return 'D';
        case KEY_E:
            return 'E';
        case KEY_F:
            return 'F';
        case KEY_G:
            return 'G';
        case KEY_H:
            return 'H';
        case KEY_I:
            return 'I';
        case KEY_J:
            return 'J';
        case KEY_K:
            return 'K';
        case KEY_L:
            return 'L';
        case KEY_M:
            return 'M';
        case KEY_N:
            return 'N';
        case KEY_O:
            return 'O';
        case KEY_P:
            return 'P';
        case KEY_Q:
            return 'Q';
        case KEY_R:
            return 'R';
        case KEY_S:
            return 'S';
        case KEY_T:
            return 'T';
        case KEY_U:
            return 'U';
        case KEY_V:
            return 'V';
        case KEY_W:
            return 'W';
        case KEY_X:
            return 'X';
        case KEY_Y:
            return 'Y';
        case KEY_Z:
            return 'Z';
        case KEY_ENTER:
        case KEY_KPENTER:
            return ScannerKeyEvent::kEnter;
        case KEY_ESC:
            return ScannerKeyEvent::kEscape;
        case KEY_LEFTSHIFT:
        case KEY_RIGHTSHIFT:
            return 16;
        case KEY_SPACE:
            return 32;
        default:
            return 0;
    }
}

}  // namespace plj::client
