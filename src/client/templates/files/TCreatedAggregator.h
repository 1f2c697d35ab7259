#pragma once

#include <QString>

namespace plj::client::templates {

// An aggregator made from a template item: its server id, its id in the template and its
// label. Result presentations pick and order aggregators by these.
struct TCreatedAggregator {
    int id = 0;
    int localId = 0;
    QString label;
};

}  // namespace plj::client::templates
