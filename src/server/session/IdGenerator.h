#pragma once

#include <QString>

namespace plj::server {

// Short, URL-safe, unguessable identifiers for sessions and transactions.
class IdGenerator {
public:
    static QString next(int length = 16);
};

}  // namespace plj::server
