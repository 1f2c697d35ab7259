#pragma once

#include <deque>
#include <optional>

#include "protocol/types/ParticipantTypes.h"
#include "protocol/types/ResultTypes.h"

namespace plj::client {

// One result store of the entry grid: the participant as the discipline's result assignment
// names it (athlete or team id, bib, or lane and heat), the attempt and the value (none
// removes), and the cache id the answer is reported to.
struct ResultStore {
    int disciplineId = 0;
    int cacheId = 0;
    int bib = 0;
    int athleteId = 0;
    int teamId = 0;
    std::optional<ws::LaneHeatType> laneHeat;
    int attempt = 0;
    std::optional<ws::ResultType> result;
    bool offerToAdd = true;
};

// The stores of one window go out one at a time, in the order they were made: requests run on
// worker threads of their own and may finish in any order, so two stores to one cell sent
// together could leave the older value on the server.
class ResultStoreQueue {
public:
    // True when the store is to be sent now (nothing is in flight); otherwise it waits.
    bool enqueue(ResultStore store);
    // The answer of the store in flight arrived: true with the next one to send, false when
    // none waits.
    bool finished(ResultStore& next);
    bool busy() const { return inFlight_; }
    int waiting() const { return int(waiting_.size()); }
    // The window switched discipline or event: stores that have not gone out are dropped.
    void dropWaiting() { waiting_.clear(); }

private:
    std::deque<ResultStore> waiting_;
    bool inFlight_ = false;
};

}  // namespace plj::client
