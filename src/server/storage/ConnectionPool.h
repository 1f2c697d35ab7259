#pragma once

#include <QString>
#include <memory>
#include <mutex>
#include <vector>

#include "server/storage/Database.h"

namespace plj::server {

// Idle connections to the one database file, handed out to calls and open transactions.
class ConnectionPool {
public:
    explicit ConnectionPool(QString path, std::size_t maxIdle = 16);

    std::unique_ptr<Database> acquire();
    // Gives a connection back; one that is still inside a transaction is closed instead.
    void release(std::unique_ptr<Database> db);

    const QString& path() const { return path_; }

private:
    QString path_;
    std::size_t maxIdle_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Database>> idle_;
};

}  // namespace plj::server
