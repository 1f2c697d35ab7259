#include "server/storage/WriterGate.h"

namespace plj::server {

bool WriterGate::acquire(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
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
    freed_.notify_one();
}

}  // namespace plj::server
