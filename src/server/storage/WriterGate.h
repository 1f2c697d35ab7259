#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace plj::server {

// The server's own writer lock: one writing transaction at a time. It is taken by the thread
// that begins a transaction and may be given back by another (a server transaction's calls
// run on any thread), so it is a flag under a mutex rather than a mutex itself. Writers wait
// here instead of polling inside the engine.
class WriterGate {
public:
    // False when the gate stayed closed for the whole wait.
    bool acquire(std::chrono::milliseconds wait);
    void release();

    // How long a writer waits for the gate before it gives up with "busy".
    std::chrono::milliseconds wait() const { return wait_.load(); }
    void setWait(std::chrono::milliseconds wait) { wait_ = wait; }

    // Told after every committed write transaction, once the gate is free again (the live
    // result pages learn of changes this way). The listener must return quickly.
    void setCommitListener(std::function<void()> listener);
    void committed();

private:
    std::atomic<std::chrono::milliseconds> wait_{std::chrono::milliseconds(20000)};
    std::mutex mutex_;
    std::condition_variable freed_;
    bool taken_ = false;
    std::mutex listenerMutex_;
    std::function<void()> listener_;
};

}  // namespace plj::server
