/*
 * Implements the writer gate as a flag guarded by a condition variable, plus a commit callback
 * under its own mutex.
 */
#include "server/storage/WriterGate.h"

namespace plj::server {

bool WriterGate::acquire(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    // The predicate rechecks taken_ after every wake-up, so a spurious wake-up, or a waiter that
    // took the gate first, leads to further waiting until the time runs out.
    if (!freed_.wait_for(lock, wait, [this] { return !taken_; }))
        return false;
    taken_ = true;
    return true;
}

void WriterGate::release() {
    {
        std::lock_guard lock(mutex_);
        taken_ = false;
    }
    // Notifying after the unlock lets the woken waiter take the mutex at once. Waking one waiter
    // is enough, because only one can take the gate.
    freed_.notify_one();
}

void WriterGate::setCommitListener(std::function<void()> listener) {
    std::lock_guard lock(listenerMutex_);
    listener_ = std::move(listener);
}

void WriterGate::committed() {
    // The listener runs under listenerMutex_, so a concurrent setCommitListener waits until it
    // returns.
    std::lock_guard lock(listenerMutex_);
    if (listener_)
        listener_();
}

}  // namespace plj::server
