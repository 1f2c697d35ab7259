/*
 * Makes captions safe to send over the instance socket, and frames and splits its lines.
 * sanitizeCaption blanks control characters and caps the length, encodeLine appends the line feed,
 * and takeLine takes one line off the front of a buffer that the caller keeps filling.
 */
#include "core/desktop/InstanceProtocol.h"

namespace plj::InstanceProtocol {

QString sanitizeCaption(const QString& caption) {
    QString text = caption;
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        // C0 controls, DEL, C1 controls and the Unicode line and paragraph separators all become
        // blanks, so no caption can end a line early.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029) {
            c = u' ';
        }
    }
    if (text.size() > kMaxCaptionChars) {
        qsizetype cut = kMaxCaptionChars;
        // When the 255th unit is a high surrogate, cutting there would split a pair, so only 254
        // units are kept.
        if (text[cut - 1].isHighSurrogate()) {
            --cut;
        }
        text.truncate(cut);
    }
    return text;
}

QByteArray encodeLine(QByteArrayView text) {
    QByteArray line(text.data(), text.size());
    line.append('\n');
    return line;
}

QByteArray encodeCaption(const QString& caption) {
    return encodeLine(sanitizeCaption(caption).toUtf8());
}

std::optional<QByteArray> takeLine(QByteArray& buffer, qsizetype maxBytes, bool& tooLong) {
    tooLong = false;
    const qsizetype newline = buffer.indexOf('\n');
    if (newline < 0) {
        tooLong = buffer.size() > maxBytes;
        return std::nullopt;
    }
    // The newline index equals the line's length. With a limit of 64, a line feed at index 64
    // still passes. A longer line is refused, and the buffer is left untouched.
    if (newline > maxBytes) {
        tooLong = true;
        return std::nullopt;
    }
    QByteArray line = buffer.left(newline);
    buffer.remove(0, newline + 1);
    // A trailing carriage return is dropped, so a peer that ends lines with CRLF still yields the
    // same line.
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    return line;
}

}  // namespace plj::InstanceProtocol
