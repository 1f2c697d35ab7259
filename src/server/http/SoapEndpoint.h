#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "protocol/PortType.h"

namespace plj::ws {
class SoapDispatcher;
}

namespace plj::server {

class ConnectionPool;
class SessionRegistry;
class TransactionRegistry;

// One SOAP request as the server sees it: reads the Session and Transaction header, runs the
// operation in its session and transaction, and writes the header of the answer.
class SoapEndpoint {
public:
    struct Answer {
        int status = 200;  // 500 for a fault
        QByteArray body;
    };

    SoapEndpoint(const plj::ws::SoapDispatcher& dispatcher, SessionRegistry& sessions,
                 TransactionRegistry& transactions, ConnectionPool& pool)
        : dispatcher_(dispatcher), sessions_(sessions), transactions_(transactions), pool_(pool) {}

    // soapAction: the request's SOAPAction header (null when it had none).
    Answer handle(plj::ws::PortType port, QByteArrayView body, const char* soapAction) const;

private:
    const plj::ws::SoapDispatcher& dispatcher_;
    SessionRegistry& sessions_;
    TransactionRegistry& transactions_;
    ConnectionPool& pool_;
};

}  // namespace plj::server
