#pragma once

#include <QString>

namespace plj::server {

class Database;

// The demo event "Sportfest Musterschule" (--seed-demo): created once, with the descriptive
// fields of the primary-school sports day, when no event of that name exists yet.
class DemoSeed {
public:
    static const QString kName;
    // True when the event was created now.
    static bool seed(Database& db);
};

}  // namespace plj::server
