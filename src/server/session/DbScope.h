#pragma once

#include <memory>

namespace plj::server {

class CallContext;
class Database;

// What a service call does with the data.
enum class Access { Read, Write };

// The storage scope of one service call. Inside an open transaction the call runs under a
// SAVEPOINT, so a call that fails changes nothing and the transaction goes on; without one it
// is a transaction of its own (read-only unless it writes). Not committed → rolled back.
class DbScope {
public:
    DbScope(CallContext& context, Access access);
    ~DbScope();
    DbScope(const DbScope&) = delete;
    DbScope& operator=(const DbScope&) = delete;

    void commit();

private:
    void dropLostTransaction();

    CallContext& context_;
    std::unique_ptr<Database> own_;
    bool done_ = false;
};

}  // namespace plj::server
