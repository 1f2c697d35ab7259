#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "client/results/ResultFormat.h"
#include "protocol/types/ResultTypes.h"

namespace plj::client {

// The results of one cup aggregator for one athlete or team, by attempt: slot attempt - 1
// holds a copy of the result, or none.
class TCupResult {
public:
    TCupResult(QString resultUnitPattern, ResultFormat format);

    // Takes the result into the slot of its attempt (the slot list grows as needed); an empty
    // result leaves the slot without one. A result without an attempt number (below 1) counts
    // as the first attempt.
    void addResult(const ws::AssignedResultType& result);

    int getNoOfAttempts() const { return int(attempts_.size()); }
    // The result of the attempt (1-based), or nullptr.
    const ws::AssignedResultType* getAttempt(int attempt) const;
    // The first attempt's result; an Info result "ung" when there is none.
    ws::ResultType getFirstResult() const;
    // Every attempt's text joined with "," ("-" for a missing one).
    QString getResultString() const;
    // 1 when this result's first result is better than other's, -1 when worse, 0 otherwise.
    int compareTo(const TCupResult& other) const;

    const QString& resultUnitPattern() const { return pattern_; }
    ResultFormat format() const { return format_; }

private:
    QString pattern_;
    ResultFormat format_;
    std::vector<std::optional<ws::AssignedResultType>> attempts_;
};

}  // namespace plj::client
