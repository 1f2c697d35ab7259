/*
 * Tests EvdevScannerSource against a temporary folder of device entries. It checks which names the
 * source lists, which ones it reads, how evdev key events become virtual key codes, and how it
 * follows entries that appear and vanish. Pipes supplies the opener callback: each open hands the
 * source the read end of a new nonblocking pipe and keeps the write end. A test writes raw
 * input_event records with send and ends the stream with unplug. Asynchronous reactions, such as
 * key delivery and disconnects, are awaited with waitFor rather than checked at once.
 */
#include "client/results/EvdevScannerSource.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <map>
#include <vector>

#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include "WaitFor.h"

namespace plj::client {
namespace {

// A name ending in "-event-kbd"; the first test expects such names to be listed and an
// "-event-mouse" entry to be skipped.
const QString kScanner = QStringLiteral("pci-0000:00:14.0-usb-0:2:1.0-event-kbd");

// Creates the file empty, truncating it if it exists, and reports whether opening it for writing
// worked.
bool touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// Device nodes stand-ins: the opener hands out the read end of a pipe per device, the test
// writes input events into the other end.
class Pipes {
public:
    // Only write ends are closed here, because the read ends were handed to the source by the
    // opener; -1 marks a write end that unplug already closed.
    ~Pipes() {
        for (auto& [path, fds] : pipes_) {
            if (fds[1] >= 0)
                ::close(fds[1]);
        }
    }
    // Each call counts the open in `opened` and returns the read end of a new pipe, or -1 when
    // pipe2 fails. Reopening a path first closes its previous write end, so send always writes
    // into the newest pipe.
    EvdevScannerSource::DeviceOpener opener() {
        return [this](const QString& path) {
            ++opened[path];
            int fds[2];
            if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
                return -1;
            if (pipes_.count(path) && pipes_[path][1] >= 0)
                ::close(pipes_[path][1]);
            pipes_[path] = {fds[0], fds[1]};
            return fds[0];
        };
    }
    // Every pair becomes an EV_KEY record followed by an EV_SYN record, so nine pairs write
    // eighteen input_event records in one write. The assertion fails on a short write, and
    // pipes_.at throws for a path the opener never saw.
    void send(const QString& path, std::initializer_list<std::pair<int, int>> keys) {
        std::vector<input_event> events;
        for (const auto& [code, value] : keys) {
            input_event e{};
            e.type = EV_KEY;
            e.code = quint16(code);
            e.value = value;
            events.push_back(e);
            input_event sync{};
            sync.type = EV_SYN;
            events.push_back(sync);
        }
        const ssize_t bytes = ssize_t(events.size() * sizeof(input_event));
        ASSERT_EQ(::write(pipes_.at(path)[1], events.data(), size_t(bytes)), bytes);
    }
    void unplug(const QString& path) {
        ::close(pipes_.at(path)[1]);
        pipes_.at(path)[1] = -1;
    }
    std::map<QString, int> opened;

private:
    std::map<QString, std::array<int, 2>> pipes_;
};

TEST(EvdevScannerSource, ListsKeyboardsAndCannotReadWhatItMayNotGrab) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Not a device: opening works, grabbing does not — as for a device without permission.
    ASSERT_TRUE(touch(dir.filePath(kScanner)));
    // The entry is a link to "gone", which does not exist, yet it is still expected among the
    // available devices.
    ASSERT_TRUE(
        QFile::link(dir.filePath("gone"), dir.filePath("pci-0000:00:14.0-usb-0:3:1.0-event-kbd")));
    ASSERT_TRUE(touch(dir.filePath("pci-0000:00:14.0-usb-0:4:1.0-event-mouse")));

    EvdevScannerSource source(dir.path());
    EXPECT_EQ(source.availableDevices(),
              (QStringList{kScanner, "pci-0000:00:14.0-usb-0:3:1.0-event-kbd"}));
    // Both listed names are registered, yet neither connects because neither can be grabbed, and
    // turning on capture-all changes nothing.
    source.setScannerDevices(source.availableDevices());
    EXPECT_FALSE(source.isConnected(kScanner));
    EXPECT_FALSE(source.isConnected("pci-0000:00:14.0-usb-0:3:1.0-event-kbd"));
    source.setCaptureAll(true);
    EXPECT_FALSE(source.isConnected(kScanner));

    // Refused by the system the same way.
    EvdevScannerSource denied(dir.path(), [](const QString&) {
        // The opener fails with EACCES, as the system does for a node this user may not open.
        errno = EACCES;
        return -1;
    });
    denied.setScannerDevices({kScanner});
    EXPECT_FALSE(denied.isConnected(kScanner));
}

TEST(EvdevScannerSource, ReadsKeysOfARegisteredDeviceUntilItIsUnplugged) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(touch(dir.filePath(kScanner)));
    ASSERT_TRUE(touch(dir.filePath("other-event-kbd")));
    Pipes pipes;
    EvdevScannerSource source(dir.path(), pipes.opener());
    std::vector<ScannerKeyEvent> events;
    source.setKeyHandler([&](const ScannerKeyEvent& e) {
        events.push_back(e);
        return true;
    });

    source.setScannerDevices({kScanner});
    EXPECT_TRUE(source.isConnected(kScanner));
    EXPECT_FALSE(source.isConnected("other-event-kbd"));  // only registered devices are read
    const QString path = dir.filePath(kScanner);
    EXPECT_EQ(pipes.opened[path], 1);

    // Value 1 is a press, 0 a release and 2 an autorepeat; the expected list reports the repeat as
    // another key down.
    pipes.send(path, {{KEY_LEFTSHIFT, 1},
                      {KEY_A, 1},
                      {KEY_A, 0},
                      {KEY_LEFTSHIFT, 0},
                      {KEY_1, 1},
                      {KEY_1, 2},
                      {KEY_1, 0},
                      {KEY_X, 1},
                      {KEY_KPENTER, 1}});
    // Nine events, one per EV_KEY record; the EV_SYN records reach no handler.
    ASSERT_TRUE(waitFor([&] { return events.size() == 9; }));
    // Left shift comes out as 16 and keypad Enter as 13, while letters and digits come out as
    // their upper-case ASCII codes.
    const std::vector<std::pair<int, bool>> expected = {{16, true},   {'A', true}, {'A', false},
                                                        {16, false},  {'1', true}, {'1', true},
                                                        {'1', false}, {'X', true}, {13, true}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].device, kScanner);
        EXPECT_EQ(events[i].keyCode, expected[i].first);
        EXPECT_EQ(events[i].down, expected[i].second);
    }

    // The spy exists before the unplug so it catches the devicesChanged sent for the lost device.
    QSignalSpy changed(&source, &ScannerSource::devicesChanged);
    pipes.unplug(path);
    ASSERT_TRUE(waitFor([&] { return !source.isConnected(kScanner); }));
    EXPECT_GE(changed.count(), 1);
}

TEST(EvdevScannerSource, SeesDevicesComeAndGoInTheFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The folder does not exist until the first device appears.
    const QString folder = root.filePath("by-path");
    Pipes pipes;
    EvdevScannerSource source(folder, pipes.opener());
    source.setScannerDevices({kScanner});
    EXPECT_FALSE(source.isConnected(kScanner));
    EXPECT_TRUE(source.availableDevices().isEmpty());

    QSignalSpy changed(&source, &ScannerSource::devicesChanged);
    ASSERT_TRUE(QDir(root.path()).mkdir("by-path"));
    // Creating the folder alone must raise devicesChanged before any entry exists in it.
    ASSERT_TRUE(waitFor([&] { return changed.count() >= 1; }));
    // The Pipes opener accepts any path, so a plain file connects here, unlike in the first test.
    ASSERT_TRUE(touch(QDir(folder).filePath(kScanner)));
    ASSERT_TRUE(waitFor([&] { return source.isConnected(kScanner); }));
    EXPECT_EQ(source.availableDevices(), QStringList{kScanner});

    ASSERT_TRUE(QFile::remove(QDir(folder).filePath(kScanner)));
    ASSERT_TRUE(waitFor([&] { return !source.isConnected(kScanner); }));
    EXPECT_TRUE(source.availableDevices().isEmpty());
}

TEST(EvdevScannerSource, KeyCodes) {
    // Digits and letters map to their ASCII characters, Enter and Esc to the named constants, and
    // unmapped keys such as F1 or keypad 5 to 0.
    EXPECT_EQ(EvdevScannerSource::virtualKeyOf(KEY_0), '0');
    EXPECT_EQ(EvdevScannerSource::virtualKeyOf(KEY_9), '9');
    EXPECT_EQ(EvdevScannerSource::virtualKeyOf(KEY_Q), 'Q');
    EXPECT_EQ(EvdevScannerSource::virtualKeyOf(KEY_V), 'V');
    EXPECT_EQ(EvdevScannerSource::virtualKeyOf(KEY_ENTER), ScannerKeyEvent::kEnter);
    EXPECT_EQ(EvdevScannerSource::virtualKeyOf(KEY_ESC), ScannerKeyEvent::kEscape);
    EXPECT_EQ(EvdevScannerSource::virtualKeyOf(KEY_F1), 0);
    EXPECT_EQ(EvdevScannerSource::virtualKeyOf(KEY_KP5), 0);
}

}  // namespace
}  // namespace plj::client
