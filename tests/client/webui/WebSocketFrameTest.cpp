/*
 * Tests the WebSocket pieces without a network: the frame reader fed with hand-built server
 * frames, the client frame encoder, and the opening-handshake helpers. serverFrame builds what a
 * server would send, picking the length form by payload size and masking only when a key is given.
 * With it the reader tests cover every length form, fragments with a control frame between them,
 * and the inputs that must stop the reader.
 */
#include <gtest/gtest.h>

#include "client/webui/WebSocketFrame.h"
#include "client/webui/WebSocketFrameReader.h"
#include "client/webui/WebSocketHandshake.h"

using namespace plj::client;

namespace {

// A server frame (unmasked unless a key is given) with the length form its size needs.
QByteArray serverFrame(std::uint8_t first, const QByteArray& payload, const QByteArray& key = {}) {
    QByteArray f;
    f.append(char(first));
    // The high bit of the second byte marks a masked payload; an empty key leaves it clear.
    const char maskBit = key.isEmpty() ? 0 : char(0x80);
    const qsizetype n = payload.size();
    // Example: 20 bytes fit the 7-bit field; 300 bytes give 126 followed by 0x01 0x2C; 70000 bytes
    // give 127 followed by eight big-endian bytes ending 0x01 0x11 0x70.
    if (n < 126) {
        f.append(char(maskBit | n));
    } else if (n < 65536) {
        f.append(char(maskBit | 126));
        f.append(char(n >> 8)).append(char(n & 0xff));
    } else {
        f.append(char(maskBit | 127));
        for (int i = 7; i >= 0; --i)
            f.append(char((quint64(n) >> (8 * i)) & 0xff));
    }
    QByteArray body = payload;
    // The key sits between the length and the payload, and the payload is masked with it, so the
    // reader has to unmask it to get the original text back.
    if (!key.isEmpty()) {
        f.append(key);
        const std::uint8_t k[4] = {std::uint8_t(key[0]), std::uint8_t(key[1]), std::uint8_t(key[2]),
                                   std::uint8_t(key[3])};
        maskWebSocketPayload(body, k);
    }
    return f + body;
}

TEST(WebSocketFrameReader, ReadsEveryLengthFormAndUnmasks) {
    const QByteArray small(20, 's'), medium(300, 'm'), large(70000, 'l'), masked("maskiert");
    WebSocketFrameReader reader;
    // Delivered byte by byte: a frame is only complete with its last byte.
    const QByteArray stream = serverFrame(0x81, small) + serverFrame(0x81, medium) +
                              serverFrame(0x81, large) +
                              serverFrame(0x81, masked, QByteArray("\x11\x22\x33\x44", 4));
    std::vector<QByteArray> got;
    // One byte at a time, drained after each, shows that next() returns nothing for a partial
    // frame and keeps the bytes between calls, across all three length forms.
    for (char c : stream) {
        reader.append(QByteArray(1, c));
        while (auto f = reader.next())
            got.push_back(f->payload);
    }
    ASSERT_FALSE(reader.failed()) << reader.error().toStdString();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], small);
    EXPECT_EQ(got[1], medium);
    EXPECT_EQ(got[2], large);
    EXPECT_EQ(got[3], masked);
}

TEST(WebSocketFrameReader, JoinsFragmentsAndLetsControlFramesThrough) {
    WebSocketFrameReader reader;
    // 0x01 starts a text message without the final bit, 0x00 continues it and 0x80 ends it, with
    // the ping 0x89 between the fragments.
    reader.append(serverFrame(0x01, "Teil 1, ") + serverFrame(0x89, "ping") +
                  serverFrame(0x00, "Teil 2, ") + serverFrame(0x80, "Ende"));
    // The ping comes out first because it is complete before the message ends; the joined text
    // carries the opcode of its first fragment.
    auto ping = reader.next();
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->opcode, 0x9);
    auto text = reader.next();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->opcode, 0x1);
    EXPECT_EQ(text->payload, QByteArray("Teil 1, Teil 2, Ende"));
}

TEST(WebSocketFrameReader, RefusesWhatWouldDesynchroniseTheStream) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray hugeLength("\x81\x7f\x00\x00\x00\x01\x00\x00\x00\x00", 10);  // 4 GiB announced
    const Case cases[] = {
        {"above the limit", hugeLength},
        {"fragmented ping", serverFrame(0x09, "x")},
        {"continuation without start", serverFrame(0x80, "x")},
        {"new text inside a fragmented one", serverFrame(0x01, "a") + serverFrame(0x81, "b")},
    };
    for (const Case& c : cases) {
        // With a 64 KiB limit the first case's announced length is too large. The valid frame
        // appended to each case shows that the reader does not resume after a failure.
        WebSocketFrameReader reader(64 * 1024);
        reader.append(c.bytes + serverFrame(0x81, "danach"));
        EXPECT_FALSE(reader.next()) << c.what;
        EXPECT_TRUE(reader.failed()) << c.what;
        EXPECT_FALSE(reader.next()) << c.what << ": nothing is read after an error";
    }
}

TEST(WebSocketFrame, ClientFramesAreMaskedAndShort) {
    const QByteArray frame =
        encodeWebSocketFrame(TMessageType::mt_pong, "PLJ-Native Heartbeat", 0x44332211u);
    ASSERT_EQ(frame.size(), 2 + 4 + 20);
    // 0x8A is the final bit plus the pong opcode, and 0x80 | 20 is the mask bit plus the length,
    // giving 2 header, 4 mask and 20 payload bytes.
    EXPECT_EQ(std::uint8_t(frame[0]), 0x8A);
    EXPECT_EQ(std::uint8_t(frame[1]), 0x80 | 20);
    EXPECT_EQ(frame.mid(2, 4), QByteArray("\x11\x22\x33\x44", 4));  // least significant byte first
    WebSocketFrameReader reader;
    reader.append(frame);
    auto back = reader.next();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->payload, QByteArray("PLJ-Native Heartbeat"));

    // 125 is the largest length the 7-bit field holds; one byte more must throw
    // WebSocketWriteError rather than write a frame.
    EXPECT_NO_THROW(encodeWebSocketFrame(TMessageType::mt_text, QByteArray(125, 'x'), 1));
    try {
        encodeWebSocketFrame(TMessageType::mt_text, QByteArray(126, 'x'), 1);
        FAIL() << "a payload of 126 bytes is written";
    } catch (const WebSocketWriteError& e) {
        EXPECT_STREQ(e.what(), "Extended Payload length for WebSockets not implemented");
    }
}

TEST(WebSocketHandshake, AcceptKeyAndRefusals) {
    // The example of the protocol's own definition.
    EXPECT_EQ(WebSocketHandshake::acceptFor("dGhlIHNhbXBsZSBub25jZQ=="),
              QByteArray("s3pPLMBiTxaQ9kYGzzhZRbK+xOo="));
    // A generated key decodes to 16 bytes, each a printable ASCII character.
    const QByteArray key = WebSocketHandshake::makeKey();
    EXPECT_EQ(QByteArray::fromBase64(key).size(), 16);
    for (char c : QByteArray::fromBase64(key))
        EXPECT_TRUE(c >= 32 && c <= 126);

    const QByteArray accept = WebSocketHandshake::acceptFor(key);
    struct Case {
        QByteArray head;
        QString error;
    };
    // Only the first head passes, so "WebSocket" is accepted whatever its case. A non-101 status,
    // a Connection other than Upgrade, another protocol or a wrong accept value each give their
    // own message.
    const Case cases[] = {
        {"HTTP/1.1 101 Switching Protocols\r\nUpgrade: WebSocket\r\nConnection: "
         "Upgrade\r\nSec-WebSocket-Accept: " +
             accept,
         {}},
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 0",
         QStringLiteral("Error while upgrading: \"404: Not Found\"")},
        {"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: "
         "keep-alive\r\nSec-WebSocket-Accept: " +
             accept,
         QStringLiteral("Connection not upgraded: \"keep-alive\"")},
        {"HTTP/1.1 101 Switching Protocols\r\nUpgrade: h2c\r\nConnection: "
         "Upgrade\r\nSec-WebSocket-Accept: " +
             accept,
         QStringLiteral("Not upgraded to websocket: \"h2c\"")},
        {"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: "
         "Upgrade\r\nSec-WebSocket-Accept: AAAA",
         QStringLiteral("Invalid key handshake")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebSocketHandshake::check(c.head, key), c.error) << c.head.toStdString();

    // The path gets a leading slash, Origin is built from host and port, and the head ends with
    // the blank line that closes it.
    const QByteArray request =
        WebSocketHandshake::request(QStringLiteral("127.0.0.1"), 8080, QStringLiteral("a/b"), key);
    EXPECT_TRUE(request.startsWith("GET /a/b HTTP/1.1\r\n"));
    EXPECT_TRUE(request.contains("\r\nSec-WebSocket-Key: " + key + "\r\n"));
    EXPECT_TRUE(request.contains("\r\nOrigin: http://127.0.0.1:8080\r\n"));
    EXPECT_TRUE(request.endsWith("\r\n\r\n"));
}

}  // namespace
