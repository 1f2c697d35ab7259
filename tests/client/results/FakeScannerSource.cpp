/*
 * Gives the test fake its typing and plugging. type sends a key down and a key up per character.
 * key offers each event through deliver when the device is read. plug and unplug edit `present`
 * and emit devicesChanged.
 */
#include "FakeScannerSource.h"

namespace plj::client {

namespace {

// Letters come back upper-cased as ASCII, so 'a' gives 65; a space gives 32 and any other
// character gives 0.
int keyCodeOf(QChar c) {
    if (c == QLatin1Char('\n'))
        return ScannerKeyEvent::kEnter;
    if (c == QChar(0x1b))
        return ScannerKeyEvent::kEscape;
    const QChar upper = c.toUpper();
    if ((upper >= QLatin1Char('0') && upper <= QLatin1Char('9')) ||
        (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z'))) {
        return upper.unicode();
    }
    return c == QLatin1Char(' ') ? 32 : 0;
}

}  // namespace

void FakeScannerSource::type(const QString& device, const QString& text) {
    for (const QChar c : text) {
        key(device, keyCodeOf(c), true, c);
        key(device, keyCodeOf(c), false, c);
    }
}

void FakeScannerSource::key(const QString& device, int keyCode, bool down, QChar typed) {
    if (!present.contains(device))
        return;
    const bool read = isConnected(device);
    const bool taken = read && deliver({device, keyCode, down});
    // Only a key down that no reader took adds its character, so typing "ab" on an unread device
    // leaves "ab" in focusedInput.
    if (!taken && down && !typed.isNull())
        focusedInput += typed;
}

void FakeScannerSource::plug(const QString& device) {
    present.append(device);
    emit devicesChanged();
}

void FakeScannerSource::unplug(const QString& device) {
    present.removeAll(device);
    emit devicesChanged();
}

}  // namespace plj::client
