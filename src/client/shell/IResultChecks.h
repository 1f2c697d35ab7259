#pragma once

#include <QList>

namespace plj::client {

// The result checks window (role ResultCheckForm): checks the results of these aggregators.
class IResultChecks {
public:
    virtual ~IResultChecks() = default;
    virtual void checkWarnings(const QList<int>& aggregatorIds, bool reportSuccess) = 0;
};

}  // namespace plj::client
