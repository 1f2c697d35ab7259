#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "server/session/OpenTransaction.h"

namespace plj::ws {
class ServerCall;
}

namespace plj::server {

class ConnectionPool;
class Database;
class TransactionRegistry;

// Everything a service handler may use for one SOAP call: its session, the open
// transaction it runs in (if any; the caller holds its mutex), the database connection of
// the call, and what the answer's header must say about the transaction.
class CallContext {
public:
    CallContext(ConnectionPool& pool, TransactionRegistry& transactions, QString sessionId,
                std::shared_ptr<OpenTransaction> transaction)
        : pool_(pool),
          transactions_(transactions),
          sessionId_(std::move(sessionId)),
          transaction_(std::move(transaction)) {}

    const QString& sessionId() const { return sessionId_; }
    const std::shared_ptr<OpenTransaction>& transaction() const { return transaction_; }
    ConnectionPool& pool() const { return pool_; }
    TransactionRegistry& transactions() const { return transactions_; }

    // The connection of the running call (set by DbScope).
    Database& db() const { return *db_; }
    void setDb(Database* db) { db_ = db; }

    const plj::ws::ServerCall* call() const { return call_; }
    void setCall(const plj::ws::ServerCall* call) { call_ = call; }

    // The transaction header of the answer: a new id after beginTransaction, an element
    // without id after commit or rollback, nothing otherwise.
    void announceTransaction(const QString& id) { transactionHeader_ = id; }
    void announceTransactionEnd() { transactionHeader_ = QString(); }
    const std::optional<QString>& transactionHeader() const { return transactionHeader_; }

private:
    ConnectionPool& pool_;
    TransactionRegistry& transactions_;
    QString sessionId_;
    std::shared_ptr<OpenTransaction> transaction_;
    Database* db_ = nullptr;
    const plj::ws::ServerCall* call_ = nullptr;
    std::optional<QString> transactionHeader_;
};

}  // namespace plj::server
