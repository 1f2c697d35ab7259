#pragma once

#include <QString>

namespace plj::server {

class Database;

// The demo event "Sportfest Musterschule" (--seed-demo): created once, with the descriptive
// fields of the primary-school sports day, when no event of that name exists yet.
class DemoSeed {
public:
    static const QString kName;
    // The demo event's id, created now when it did not exist.
    static int seed(Database& db);
};

}  // namespace plj::server
