#pragma once

#include <QString>

namespace plj::server {

class Database;

// The demo event of a fresh installation ("Sportfest Musterschule", --seed-demo): the event with
// the descriptive fields of the primary-school sports day, three class levels with
// their team rules, three primary schools, one team per class and about forty pupils with bibs.
// Seeding is idempotent: the event is created when missing, age classes are taken by name,
// and schools, teams and pupils are added only while the event has no athletes.
class DemoEvent {
public:
    static const QString& name();
    // Runs in a transaction of its own on the connection. Returns the event's id.
    static int seed(Database& db);
};

}  // namespace plj::server
