#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <stdexcept>

namespace plj::client {

// Frame kinds the client writes (RFC 6455 opcodes).
enum class TMessageType : std::uint8_t {
    mt_text = 0x1,
    mt_close = 0x8,
    mt_ping = 0x9,
    mt_pong = 0xA
};

// One frame as read from the server.
struct WebSocketFrame {
    bool fin = true;
    std::uint8_t opcode = 0;
    QByteArray payload;
};

// A frame the client refuses to write.
class WebSocketWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A client frame: final, masked with the 4-byte key (least significant byte first), the
// payload XOR-ed with key byte (i mod 4). Payloads longer than 125 bytes are refused: the
// client's own texts are short, and control frames may not be longer.
QByteArray encodeWebSocketFrame(TMessageType type, const QByteArray& payload,
                                std::uint32_t maskKey);

// XORs data in place with the key bytes (least significant first), starting at key byte 0.
void maskWebSocketPayload(QByteArray& data, const std::uint8_t key[4]);

}  // namespace plj::client
