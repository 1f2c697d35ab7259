/*
 * Drives a TWebUIController against a QTcpServer on loopback that answers the handshake and writes
 * raw frames. The test therefore sees every byte the client sends and can send it what the real
 * server does not. SetUp starts the controller through showInBrowser and reads its HTTP upgrade
 * request. Each test then calls upgrade() and collects the client's frames through clientFrame(),
 * which keeps one WebSocketFrameReader across calls. Outcomes are checked on the RecordingHost and
 * on the connectionChanged spy.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include "WebUITestSupport.h"
#include "client/webui/WebSocketFrameReader.h"
#include "client/webui/WebSocketHandshake.h"

// What the client puts on the wire, seen from a bare socket on loopback that plays the
// server's part byte by byte (the real server never sends pings or long frames).
using namespace plj::client;

namespace {

QByteArray unmaskedFrame(std::uint8_t first, const QByteArray& payload) {
    QByteArray f(1, char(first));
    // Any payload of 126 bytes or more gets the eight-byte length form.
    if (payload.size() < 126) {
        f.append(char(payload.size()));
    } else {
        f.append(char(127));
        for (int i = 7; i >= 0; --i)
            f.append(char((quint64(payload.size()) >> (8 * i)) & 0xff));
    }
    return f + payload;
}

class WebSocketProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port. The pages address points at it, so the
        // controller's WebSocket connects to this listener.
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
        auto deps = host.dependencies(
            QStringLiteral("http://127.0.0.1:%1/PLJWebClient/static/").arg(listener.serverPort()));
        // An hour-long heartbeat keeps client pings out of the stream, where they would be read in
        // place of the frames the tests expect.
        deps.timing.heartbeat = std::chrono::hours(1);
        controller = std::make_unique<TWebUIController>(deps);
        spy = std::make_unique<QSignalSpy>(controller.get(), &TWebUIController::connectionChanged);
        controller->showInBrowser(&window, QStringLiteral("import"), false);
        ASSERT_TRUE(listener.waitForNewConnection(5000));
        peer.reset(listener.nextPendingConnection());
        QByteArray head;
        // Reads until the blank line that ends the request head, and gives up when no data arrive
        // within five seconds.
        while (!head.contains("\r\n\r\n") && peer->waitForReadyRead(5000))
            head += peer->readAll();
        request = head;
    }
    QByteArray key() const {
        for (const QByteArray& line : request.split('\n')) {
            if (line.startsWith("Sec-WebSocket-Key:"))
                return line.mid(18).trimmed();
        }
        return {};
    }
    void upgrade() {
        peer->write(
            "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: "
            "Upgrade\r\nSec-WebSocket-Accept: " +
            WebSocketHandshake::acceptFor(key()) + "\r\n\r\n");
        peer->flush();
    }
    // The next frame the client sent, with the mask bit it carried.
    std::optional<WebSocketFrame> clientFrame(bool* masked) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            // The mask bit comes from the second byte of the newest batch of bytes. It describes
            // the returned frame only when that batch begins with it, and a batch shorter than two
            // bytes leaves the flag unchanged.
            if (pending.size() >= 2)
                *masked = (std::uint8_t(pending[1]) & 0x80) != 0;
            // Bytes left over from an earlier call stay in the reader, so a frame split across
            // reads, or following another frame in the same read, is still returned.
            reader.append(pending);
            pending.clear();
            if (auto f = reader.next())
                return f;
            // Polls in 50 ms steps for up to five seconds and returns nothing on time-out.
            if (peer->waitForReadyRead(50))
                pending = peer->readAll();
        }
        return std::nullopt;
    }

    QTcpServer listener;
    QObject window;  // the window that asked for the page
    RecordingHost host;
    std::unique_ptr<TWebUIController> controller;
    std::unique_ptr<QSignalSpy> spy;
    std::unique_ptr<QTcpSocket> peer;
    QByteArray request, pending;
    WebSocketFrameReader reader;
};

TEST_F(WebSocketProbeTest, AnnouncesTheSessionAnswersPingsReadsLongFramesAndClosesMasked) {
    EXPECT_TRUE(request.startsWith(
        "GET /PelloraRorare/websocket/notifications/client/native HTTP/1.1\r\n"));
    upgrade();
    bool masked = false;
    auto hello = clientFrame(&masked);
    ASSERT_TRUE(hello);
    EXPECT_TRUE(masked);
    EXPECT_EQ(hello->opcode, 0x1);
    // Without a start request the client announces an empty session id.
    EXPECT_EQ(hello->payload, QByteArray(R"({"sessionId":""})"));

    peer->write(unmaskedFrame(0x89, "Lebst du noch?"));
    peer->flush();
    auto pong = clientFrame(&masked);
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->opcode, 0xA);
    EXPECT_TRUE(masked);
    // The pong echoes the ping's payload and is masked, like every client frame.
    EXPECT_EQ(pong->payload, QByteArray("Lebst du noch?"));

    // A text with a 64-bit length, then a short one: both arrive, in order.
    const QString padding(70000, QLatin1Char('x'));
    peer->write(unmaskedFrame(
        0x81, QJsonDocument(QJsonObject{{"formId", "SOMETHING"}, {"contextId", padding}})
                  .toJson(QJsonDocument::Compact)));
    // The long frame with the unknown form id SOMETHING raises no error. The session answer naming
    // WEB_UI then connects the controller and lets it open the page asked for in SetUp.
    peer->write(unmaskedFrame(0x81, R"({"sessionId":"s-77","connectedClientTypes":"WEB_UI"})"));
    peer->flush();
    ASSERT_TRUE(waitFor([&] { return controller->isConnected(); }));
    EXPECT_EQ(controller->sessionId(), QStringLiteral("s-77"));
    ASSERT_TRUE(waitFor([&] { return !host.opened.isEmpty(); }));
    EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join('\n').toStdString();

    // Stopping the threads makes the client send a masked close frame with a two-byte payload.
    EXPECT_TRUE(controller->waitForWebSocketThreads(2000));
    auto close = clientFrame(&masked);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->opcode, 0x8);
    EXPECT_TRUE(masked);
    EXPECT_EQ(close->payload, QByteArray("\x03\xe8", 2));
}

TEST_F(WebSocketProbeTest, AFailedUpgradeIsReportedAndEndsTheAttempt) {
    peer->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    peer->flush();
    ASSERT_TRUE(waitFor([&] { return !host.errors.isEmpty(); }));
    EXPECT_EQ(host.errors, QStringList{QStringLiteral(
                               "Browser-Sitzung: Problem bei Verbindung mit Browser-Sitzung: "
                               "Error while upgrading: \"404: Not Found\"")});
    // The wait message is shown and then removed, even though the attempt failed.
    EXPECT_EQ(host.waits, (QStringList{QStringLiteral("+Starte Browser-Sitzung..."),
                                       QStringLiteral("-Starte Browser-Sitzung...")}));
    ASSERT_TRUE(waitFor([&] { return !spy->isEmpty(); }));
    // The last connectionChanged reports that the controller is not connected.
    EXPECT_FALSE(spy->last().at(0).toBool());
    EXPECT_TRUE(host.opened.isEmpty());
}

TEST_F(WebSocketProbeTest, AnOversizedFrameEndsTheSessionInsteadOfDesynchronisingIt) {
    upgrade();
    bool masked = false;
    ASSERT_TRUE(clientFrame(&masked));
    peer->write(QByteArray("\x81\x7f\x00\x00\x00\x10\x00\x00\x00\x00", 10));  // 64 GiB announced
    // This valid session answer must not be taken, because the reader stops at its first error.
    peer->write(unmaskedFrame(0x81, R"({"sessionId":"s-78"})"));
    peer->flush();
    ASSERT_TRUE(waitFor([&] { return !host.errors.isEmpty(); }));
    EXPECT_TRUE(host.errors.first().startsWith(QStringLiteral(
        "Browser-Sitzung: Problem bei Verbindung mit Browser-Sitzung: Frame too large")))
        << host.errors.first().toStdString();
    EXPECT_NE(controller->sessionId(), QStringLiteral("s-78"));
}

TEST_F(WebSocketProbeTest, FormRequestsWithoutAnEventKeepItAndUnsafeSessionIdsAreRefused) {
    upgrade();
    bool masked = false;
    ASSERT_TRUE(clientFrame(&masked));
    // Event 7 is open before the requests, so the host shows whether any of them replaces it.
    host.competition = 7;
    // No event, an event that is not a number, and 0: the open event stays.
    peer->write(unmaskedFrame(0x81, R"({"formId":"ATHLETE_FORM","contextId":""})"));
    peer->write(
        unmaskedFrame(0x81, R"({"formId":"ATHLETE_FORM","contextId":"","competitionId":"x"})"));
    peer->write(
        unmaskedFrame(0x81, R"({"formId":"ATHLETE_FORM","contextId":"","competitionId":"0"})"));
    peer->flush();
    ASSERT_TRUE(waitFor([&] { return host.calls.size() == 3; }));
    // Each request still reaches the host as a plain ATHLETE_FORM call, since its context is
    // empty.
    EXPECT_EQ(host.calls, QStringList(3, QStringLiteral("ATHLETE_FORM plain")));
    EXPECT_EQ(host.competition, 7);

    // A session id that would end up in page addresses and JSON texts is not taken.
    peer->write(unmaskedFrame(0x81, R"({"sessionId":"s1&competitionId=9"})"));
    peer->flush();
    ASSERT_TRUE(waitFor([&] { return !host.errors.isEmpty(); }));
    EXPECT_EQ(host.errors, QStringList{QStringLiteral(
                               "Browser-Sitzung: Problem bei Verbindung mit Browser-Sitzung: "
                               "ungültige Sitzungskennung")});
    // The refused id is not kept, even though the session was up.
    EXPECT_TRUE(controller->sessionId().isEmpty());
    EXPECT_TRUE(host.opened.isEmpty()) << "no page opened for it";
}

}  // namespace
