#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

#include "server/storage/Database.h"

namespace plj::server {

// A server transaction opened by beginTransaction: it owns its own connection, on which it
// sees its own writes. Calls of the transaction hold `mutex` while they use it, whatever
// server thread runs them.
struct OpenTransaction {
    using Clock = std::chrono::steady_clock;

    QString id;
    QString sessionId;
    bool readOnly = false;
    std::unique_ptr<Database> db;
    std::mutex mutex;
    Clock::time_point lastUsed = Clock::now();  // guarded by mutex
    bool finished = false;  // guarded by mutex: committed, rolled back or reaped
};

}  // namespace plj::server
