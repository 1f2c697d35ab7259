#pragma once

#include <QString>

namespace plj::client {

// The quick test whether a server answers at all, before the client talks SOAP to it (a
// service call to an address where nobody listens would keep the user waiting much longer).
class ReachabilityTest {
public:
    struct Endpoint {
        QString host;
        int port = 80;
    };

    static constexpr int kDefaultBoundMs = 1500;

    // Host and port of an address ("http://host:8080/...", "host:8080", "host"); port 80 when
    // the address names none.
    static Endpoint endpointOf(const QString& address);

    // fastPingTest: shows "Überprüfe Serververbindung..." and tries a TCP connection to the
    // address's host and port. True as soon as the connection is made; false as soon as it
    // fails, or when it is not made within the bound (1.5 s). A connection that opens later
    // is ignored.
    //
    // The caller gets its answer in order, but the user-interface thread does not stop: the
    // wait runs the event loop (timers, sockets, painting; the user's input waits until the
    // answer is there), so the windows keep being drawn.
    static bool fastPingTest(const QString& address);

    // The bound of fastPingTest. Tests set a long one to show that an answer does not wait
    // for it.
    static void setBoundMs(int ms);
    static int boundMs();
};

}  // namespace plj::client
