/*
 * Parses the server's byte stream, kept in buffer_, into frames, one frame per call to next().
 * Each pass reads the header, checks length limits and control-frame rules, waits for the whole
 * frame, unmasks it and removes it from the buffer. Data fragments are collected in partial_ until
 * the final one, while control frames pass straight through even between fragments. Any broken
 * rule goes through fail(), which empties the state and leaves the reader failed from then on.
 */
#include "client/webui/WebSocketFrameReader.h"

#include <cstdint>

namespace plj::client {

// Dropping buffer and partial message means nothing after the error is parsed; error_ being set
// keeps next() returning nothing.
std::optional<WebSocketFrame> WebSocketFrameReader::fail(const QString& text) {
    error_ = text;
    buffer_.clear();
    partial_.reset();
    return std::nullopt;
}

std::optional<WebSocketFrame> WebSocketFrameReader::next() {
    while (!failed()) {
        if (buffer_.size() < 2)
            return std::nullopt;
        const auto* b = reinterpret_cast<const std::uint8_t*>(buffer_.constData());
        const bool fin = (b[0] & 0x80) != 0;
        const std::uint8_t opcode = b[0] & 0x0f;
        const bool masked = (b[1] & 0x80) != 0;
        qsizetype header = 2;
        std::uint64_t length = b[1] & 0x7f;
        // 126 announces a 16-bit length in the next two bytes, 127 a 64-bit one in the next eight;
        // the bytes 0x7E 0x01 0x00 give 256.
        if (length == 126) {
            if (buffer_.size() < 4)
                return std::nullopt;
            length = (std::uint64_t(b[2]) << 8) | b[3];
            header = 4;
        } else if (length == 127) {
            if (buffer_.size() < 10)
                return std::nullopt;
            length = 0;
            for (int i = 0; i < 8; ++i)
                length = (length << 8) | b[2 + i];
            header = 10;
            // A 64-bit length must have its top bit clear.
            if (length >> 63)
                return fail(QStringLiteral("Invalid frame length"));
        }
        // Checked before waiting for the payload, so an announced oversized frame fails at once
        // instead of being buffered.
        if (length > std::uint64_t(maxPayload_)) {
            return fail(QStringLiteral("Frame too large: %1 bytes").arg(qulonglong(length)));
        }
        const bool control = (opcode & 0x8) != 0;
        // Control opcodes have bit 0x8 set and may be neither fragmented nor longer than 125
        // bytes.
        if (control && (!fin || length > 125))
            return fail(QStringLiteral("Invalid control frame"));
        const qsizetype keyBytes = masked ? 4 : 0;
        // Incomplete frame: nothing is consumed, and the next call parses the same header again
        // once more bytes were appended.
        if (buffer_.size() < header + keyBytes + qsizetype(length))
            return std::nullopt;

        WebSocketFrame frame;
        frame.fin = fin;
        frame.opcode = opcode;
        frame.payload = buffer_.mid(header + keyBytes, qsizetype(length));
        if (masked) {
            std::uint8_t key[4];
            for (int i = 0; i < 4; ++i)
                key[i] = b[header + i];
            maskWebSocketPayload(frame.payload, key);
        }
        buffer_.remove(0, header + keyBytes + qsizetype(length));

        if (control)
            return frame;  // may come between the fragments of a message
        if (opcode == 0x0) {
            if (!partial_)
                return fail(QStringLiteral("Continuation without a message"));
            // The joined size is limited as well, so many small fragments cannot add up past
            // maxPayload_.
            if (partial_->payload.size() + frame.payload.size() > maxPayload_) {
                return fail(QStringLiteral("Message too large"));
            }
            partial_->payload.append(frame.payload);
            // More fragments may already be in the buffer, so the loop goes on instead of
            // returning.
            if (!fin)
                continue;
            WebSocketFrame whole = std::move(*partial_);
            partial_.reset();
            whole.fin = true;
            return whole;
        }
        if (partial_)
            return fail(QStringLiteral("New message before the last one ended"));
        // The first fragment keeps its opcode; continuations are appended to it, and the joined
        // frame is returned with fin set.
        if (!fin) {
            partial_ = std::move(frame);
            continue;
        }
        return frame;
    }
    return std::nullopt;
}

}  // namespace plj::client
