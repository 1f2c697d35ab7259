#pragma once

#include <QString>

#include "protocol/SoapEnvelope.h"

#include <optional>

namespace plj::ws {

// The session header that rides on the calls of one caller: before a request is sent it
// carries Session ID (with Transaction ID inside while a transaction is open); after an
// answer it takes over the Session and Transaction the server named. Failures while doing
// so leave the envelope or the state as they were.
//
// The server reads the same header from a request and writes its answer's header with
// readRequest and writeResponse.
class SessionHeader {
public:
    const QString& sessionId() const { return sessionId_; }
    const QString& transactionId() const { return transactionId_; }
    void setSessionId(const QString& id) { sessionId_ = id; }
    void setTransactionId(const QString& id) { transactionId_ = id; }

    // Adds Session (and, when transactional and known, Transaction inside it) to the header.
    void write(SoapEnvelope& request, bool transactional) const;
    // Reads Session ID; when the Session carried an ID attribute (even empty), a Transaction
    // beside it sets (with ID) or clears (without ID) the transaction; none leaves it.
    void read(const SoapEnvelope& response);

    // The server's side. Reads Session ID and the Transaction ID inside Session (as write puts
    // it) or, when there is none inside, beside it; elements are matched by local name.
    void readRequest(const SoapEnvelope& request);
    // Adds Session with the session ID and, beside it, Transaction: with the ID of an open
    // transaction, without an ID when the transaction ended; nothing when transaction is empty.
    void writeResponse(SoapEnvelope& response, const std::optional<QString>& transaction) const;

private:
    QString sessionId_;
    QString transactionId_;
};

}  // namespace plj::ws
