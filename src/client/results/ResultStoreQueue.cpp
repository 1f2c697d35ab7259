/*
 * Serialises result stores: enqueue admits one store at a time and queues later ones in order, and
 * finished hands out the next or clears the in-flight flag.
 */
#include "client/results/ResultStoreQueue.h"

namespace plj::client {

bool ResultStoreQueue::enqueue(ResultStore store) {
    if (!inFlight_) {
        inFlight_ = true;
        return true;
    }
    waiting_.push_back(std::move(store));
    return false;
}

bool ResultStoreQueue::finished(ResultStore& next) {
    if (waiting_.empty()) {
        inFlight_ = false;
        return false;
    }
    next = std::move(waiting_.front());
    waiting_.pop_front();
    return true;
}

}  // namespace plj::client
