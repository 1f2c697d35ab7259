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

    // Host and port of an address ("http://host:8080/...", "host:8080", "host"); port 80 when
    // the address names none.
    static Endpoint endpointOf(const QString& address);

    // fastPingTest: shows "Überprüfe Serververbindung..." and tries a TCP connection to the
    // address's host and port on a thread of its own; looks for success three times, 500 ms
    // apart. A connection that opens later is ignored.
    static bool fastPingTest(const QString& address);
};

}  // namespace plj::client
