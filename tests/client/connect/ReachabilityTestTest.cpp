// The quick reachability test against real sockets on loopback: an answer as soon as the
// connection is made, a refused or silent address reported as unreachable within the bound,
// and the event loop running all the while.
#include "client/connect/ReachabilityTest.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace plj::client {
namespace {

// Puts the bound back for the tests that follow.
struct BoundReset {
    ~BoundReset() { ReachabilityTest::setBoundMs(ReachabilityTest::kDefaultBoundMs); }
};

QString addressOf(const QTcpServer& server) {
    return QStringLiteral("http://127.0.0.1:%1/PelloraRorare/").arg(server.serverPort());
}

// Counts the turns of the event loop while a test waits.
struct LoopTicks {
    LoopTicks() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { ++count; });
        timer.start();
    }
    QTimer timer;
    int count = 0;
};

TEST(ReachabilityTestTest, AnAcceptingServerIsReportedWithoutWaitingForTheBound) {
    BoundReset reset;
    // A bound of ten minutes: had the test waited for it, this test would time out.
    ReachabilityTest::setBoundMs(10 * 60 * 1000);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    EXPECT_TRUE(ReachabilityTest::fastPingTest(addressOf(server)));
    // The connection it made is the server's only one.
    EXPECT_TRUE(server.hasPendingConnections() || server.waitForNewConnection(5000));
}

TEST(ReachabilityTestTest, UnreachableAddressesAreReportedWithinTheBound) {
    BoundReset reset;
    // Refused: the port was free again as soon as its server closed.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString refused = addressOf(closed);
    closed.close();

    // Silent: a server that takes nobody, whose queue of waiting connections is full, so
    // that a new connection gets no answer at all.
    QTcpServer silent;
    silent.setListenBacklogSize(0);
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    silent.pauseAccepting();
    QTcpSocket waiting;
    waiting.connectToHost(QHostAddress::LocalHost, silent.serverPort());
    ASSERT_TRUE(waiting.waitForConnected(5000));

    for (const QString& address : {refused, addressOf(silent)}) {
        LoopTicks ticks;
        EXPECT_FALSE(ReachabilityTest::fastPingTest(address)) << address.toStdString();
        if (address == addressOf(silent)) {
            // The wait for the bound kept the event loop turning.
            EXPECT_GT(ticks.count, 0);
        }
    }
}

}  // namespace
}  // namespace plj::client
