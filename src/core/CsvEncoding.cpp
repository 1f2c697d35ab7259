/*
 * Decides per file whether CSV bytes are UTF-8 or Windows-1252 and decodes cells accordingly.
 * detect first checks for the byte order mark, then for strict UTF-8 validity plus at least one
 * non-ASCII byte. decode uses Qt's UTF-8 decoder or the Windows-1252 CodePage.
 */
#include "core/CsvEncoding.h"

#include "core/CodePage.h"

namespace plj {

namespace {

// The three bytes of the UTF-8 byte order mark; the length is passed explicitly because the array
// also holds the terminating zero.
constexpr char kBom[] = "\xEF\xBB\xBF";

bool hasByteOrderMark(QByteArrayView file) {
    return file.startsWith(QByteArrayView(kBom, 3));
}

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool isValidUtf8(QByteArrayView bytes, bool& beyondAscii) {
    beyondAscii = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        beyondAscii = true;
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // Lead bytes C0, C1 and F5 to FF start no valid sequence. The narrowed second-byte range
        // after E0, ED, F0 and F4 rejects overlong forms, surrogates and values above U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (i + length > n)
            return false;
        // Example: "ä" in Windows-1252 is the single byte E4, a three-byte lead; the ASCII letter
        // after it fails this check, so such text is read as Windows-1252.
        if (p[i + 1] < low || p[i + 1] > high)
            return false;
        for (int k = 2; k < length; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

CsvEncoding::Kind CsvEncoding::detect(QByteArrayView file) {
    if (hasByteOrderMark(file))
        return Utf8;
    bool beyondAscii = false;
    // Pure ASCII is reported as Windows1252, which decodes it the same way.
    return isValidUtf8(file, beyondAscii) && beyondAscii ? Utf8 : Windows1252;
}

QString CsvEncoding::decode(QByteArrayView cell, Kind kind) {
    if (kind == Utf8)
        return QString::fromUtf8(cell);
    return CodePage::windows1252().decode(cell);
}

QByteArrayView CsvEncoding::withoutByteOrderMark(QByteArrayView file) {
    return hasByteOrderMark(file) ? file.sliced(3) : file;
}

}  // namespace plj
