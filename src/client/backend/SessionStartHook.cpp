/*
 * Holds the one session start hook in a function-local static. Both the setter and the getter lock
 * one mutex, and the getter returns a copy that the caller runs without the lock.
 */
#include "client/backend/SessionStartHook.h"

#include <mutex>

namespace plj::client {

namespace {

std::mutex& hookLock() {
    static std::mutex lock;
    return lock;
}

SessionStartHook& hookSlot() {
    static SessionStartHook hook;
    return hook;
}

}  // namespace

void setSessionStartHook(SessionStartHook hook) {
    const std::lock_guard guard(hookLock());
    hookSlot() = std::move(hook);
}

SessionStartHook sessionStartHook() {
    const std::lock_guard guard(hookLock());
    return hookSlot();
}

}  // namespace plj::client
