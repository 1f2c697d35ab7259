#pragma once

#include <QString>
#include <memory>
#include <mutex>
#include <vector>

#include "server/storage/Database.h"
#include "server/storage/WriterGate.h"

namespace plj::server {

// Idle connections to the one database, handed out to calls and open transactions. A
// connection that was lost is never handed out again: a new one is made in its place.
class ConnectionPool {
public:
    explicit ConnectionPool(QString target, std::size_t maxIdle = 16);

    std::unique_ptr<Database> acquire();
    // A connection inside a new transaction. A pooled connection found lost on the way (the
    // database server restarted, say) is replaced by a new one once.
    std::unique_ptr<Database> begin(TxMode mode);
    // Gives a connection back; one still inside a transaction, or lost, is closed instead.
    void release(std::unique_ptr<Database> db);

    const QString& target() const { return target_; }
    WriterGate& writers() { return writers_; }

private:
    std::unique_ptr<Database> idleConnection();

    QString target_;
    std::size_t maxIdle_;
    WriterGate writers_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Database>> idle_;
};

}  // namespace plj::server
