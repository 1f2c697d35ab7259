#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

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

    // Decides on the access key a request carries (empty: none): 0 lets it run, else the id
    // of the fault that refuses it.
    using AccessCheck = std::function<int(const QString& key)>;

    // soapAction: the request's SOAPAction header (null when it had none). access: empty for
    // callers that need no key.
    Answer handle(plj::ws::PortType port, QByteArrayView body, const char* soapAction,
                  const AccessCheck& access = {}) const;

private:
    const plj::ws::SoapDispatcher& dispatcher_;
    SessionRegistry& sessions_;
    TransactionRegistry& transactions_;
    ConnectionPool& pool_;
};

}  // namespace plj::server
