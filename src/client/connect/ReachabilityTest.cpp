#include "client/connect/ReachabilityTest.h"

#include "client/shell/ShellServices.h"

#include <QTcpSocket>
#include <QThread>

#include <atomic>
#include <thread>

namespace plj::client {

namespace {

// The current test (pingThread) and its outcome (pingSucceeded), for the whole process: a
// test thread that is no longer the current one leaves the flag alone.
std::atomic<quint64> pingThread{0};
std::atomic<bool> pingSucceeded{false};

constexpr int kChecks = 3;
constexpr int kCheckIntervalMs = 500;
// The thread gives up a little after the last check would have seen it.
constexpr int kConnectTimeoutMs = kChecks * kCheckIntervalMs + 200;

}  // namespace

ReachabilityTest::Endpoint ReachabilityTest::endpointOf(const QString& address) {
    QString rest = address.trimmed();
    const qsizetype scheme = rest.indexOf(QLatin1String("://"));
    if (scheme >= 0) {
        rest = rest.mid(scheme + 3);
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        rest = rest.left(slash);
    }
    Endpoint endpoint;
    const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) {
        endpoint.host = rest;
        return endpoint;
    }
    endpoint.host = rest.left(colon);
    bool ok = false;
    const int port = rest.mid(colon + 1).toInt(&ok);
    if (ok && port > 0 && port < 65536) {
        endpoint.port = port;
    }
    return endpoint;
}

bool ReachabilityTest::fastPingTest(const QString& address) {
    const QString wait = QStringLiteral("Überprüfe Serververbindung...");
    Showwaitdialog(wait);
    const Endpoint endpoint = endpointOf(address);
    const quint64 generation = ++pingThread;
    pingSucceeded = false;
    QThread::msleep(10);
    std::thread([endpoint, generation] {
        QTcpSocket socket;
        socket.connectToHost(endpoint.host, quint16(endpoint.port));
        if (socket.waitForConnected(kConnectTimeoutMs) && pingThread == generation) {
            pingSucceeded = true;
        }
        socket.abort();
    }).detach();

    bool answered = false;
    for (int check = 0; check < kChecks && !answered; ++check) {
        QThread::msleep(kCheckIntervalMs);
        answered = pingSucceeded;
    }
    if (!answered) {
        // Forget the thread: a late success must not count for the next test.
        ++pingThread;
    }
    CloseWaitdialog(wait);
    return answered;
}

}  // namespace plj::client
