#pragma once

#include <QString>

namespace plj::client {

// One key event of a keyboard-class input device. Key codes follow the virtual-key numbering
// the barcode logic is written in: "0"-"9" and "A"-"Z" are their character codes, Enter is
// 13, Esc 27; keys that matter to no one may come as 0.
struct ScannerKeyEvent {
    QString device;  // stable device name (the /dev/input/by-path entry)
    int keyCode = 0;
    bool down = true;  // false: key released

    static constexpr int kLineFeed = 10;
    static constexpr int kEnter = 13;
    static constexpr int kEscape = 27;

    // The character a key adds to a barcode: the digits and capital letters; nothing (a null
    // character) for every other key.
    static QChar characterOf(int keyCode) {
        return keyCode >= 48 && keyCode <= 90 ? QChar(keyCode) : QChar();
    }
};

}  // namespace plj::client
