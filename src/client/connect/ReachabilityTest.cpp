/*
 * Checks whether a server address accepts a TCP connection within a bound while a wait dialog
 * shows. endpointOf reduces the address to host and port. fastPingTest runs a local event loop
 * until the socket connects, fails, or the single-shot timer fires.
 */
#include "client/connect/ReachabilityTest.h"

#include "client/shell/ShellServices.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

namespace plj::client {

namespace {

int& boundSetting() {
    // This is a function-local static, so the default holds until setBoundMs changes it for every
    // later test.
    static int ms = ReachabilityTest::kDefaultBoundMs;
    return ms;
}

}  // namespace

void ReachabilityTest::setBoundMs(int ms) {
    boundSetting() = ms;
}

int ReachabilityTest::boundMs() {
    return boundSetting();
}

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
    // The last colon splits off the port, so "host:8080" gives port 8080. A port that is not a
    // number from 1 to 65535 leaves the default 80, while the suffix is still removed from the
    // host.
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

    // Everything lives on this call's stack: a connection that opens after the answer has
    // nobody left to tell, and a later test starts afresh.
    QEventLoop loop;
    QTcpSocket socket;
    QTimer bound;
    bound.setSingleShot(true);
    bound.setTimerType(Qt::PreciseTimer);  // a coarse timer may end the wait 5 % early
    bool finished = false;
    bool pingSucceeded = false;
    // Only the first of connected, error or timeout counts; later signals are ignored.
    const auto finish = [&](bool succeeded) {
        if (finished) {
            return;
        }
        finished = true;
        pingSucceeded = succeeded;
        loop.quit();
    };
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] { finish(true); });
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &loop, [&] { finish(false); });
    QObject::connect(&bound, &QTimer::timeout, &loop, [&] { finish(false); });
    bound.start(boundMs());
    socket.connectToHost(endpoint.host, quint16(endpoint.port));
    // If finish already ran during connectToHost, its quit came before exec and would be lost, so
    // the loop is skipped.
    if (!finished) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    bound.stop();
    // Aborting drops any connection attempt still pending before the socket goes out of scope.
    socket.abort();
    CloseWaitdialog(wait);
    return pingSucceeded;
}

}  // namespace plj::client
