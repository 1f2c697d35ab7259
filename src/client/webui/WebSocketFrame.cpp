/*
 * Builds client frames: a final frame with the opcode, the mask bit with a 7-bit length, the four
 * key bytes and the payload XOR-ed with them.
 */
#include "client/webui/WebSocketFrame.h"

namespace plj::client {

void maskWebSocketPayload(QByteArray& data, const std::uint8_t key[4]) {
    // Key bytes repeat every four payload bytes; byte 5, for instance, is XOR-ed with key[1].
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(std::uint8_t(data[i]) ^ key[i % 4]);
}

QByteArray encodeWebSocketFrame(TMessageType type, const QByteArray& payload,
                                std::uint32_t maskKey) {
    // Only the 7-bit length form is written, so 125 bytes is the largest payload; the values 126
    // and 127 would announce extended lengths.
    if (payload.size() > 125)
        throw WebSocketWriteError("Extended Payload length for WebSockets not implemented");
    const std::uint8_t key[4] = {std::uint8_t(maskKey), std::uint8_t(maskKey >> 8),
                                 std::uint8_t(maskKey >> 16), std::uint8_t(maskKey >> 24)};
    QByteArray frame;
    frame.reserve(6 + payload.size());
    frame.append(char(0x80 | std::uint8_t(type)));
    // 0x80 sets the mask bit and the size fits the low seven bits because of the check above; a
    // 5-byte payload gives 0x85.
    frame.append(char(0x80 | payload.size()));
    frame.append(reinterpret_cast<const char*>(key), 4);
    QByteArray masked = payload;
    maskWebSocketPayload(masked, key);
    frame.append(masked);
    return frame;
}

}  // namespace plj::client
