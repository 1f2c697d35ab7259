#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "client/cups/TCupResult.h"

namespace plj::client {

// An athlete or team of the cup result table with its results by aggregator: slot k holds the
// results of the k-th aggregator of its kind, or none.
class TCupResultObj {
public:
    TCupResultObj() = default;
    virtual ~TCupResultObj() = default;
    TCupResultObj(const TCupResultObj&) = delete;
    TCupResultObj& operator=(const TCupResultObj&) = delete;

    // Adds a result of the aggregator at slot: the slot list grows to slot + 1, a new slot's
    // results take the pattern and format.
    void addResult(int slot, const ws::AssignedResultType& result, const QString& pattern,
                   ResultFormat format);

    // The number of aggregator slots (the last one filled decides).
    int getNoOfResults() const { return int(results_.size()); }
    // The results at the slot, nullptr when there are none or the index is out of range.
    const TCupResult* getResult(int index) const;
    // The text of the slot's results; empty without them.
    QString getResultString(int index) const;

private:
    std::vector<std::unique_ptr<TCupResult>> results_;
};

}  // namespace plj::client
