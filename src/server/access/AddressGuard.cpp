/*
 * Keeps a count of wrong access keys for each address under one mutex, and decides whether a key
 * check runs now, after a wait, or not at all. check takes the lock and finds or makes the
 * address's entry through entryFor. It then calls record with the result of isRight. record clears
 * the entry on a right key, or counts the wrong one and sets the next turn.
 */
#include "server/access/AddressGuard.h"

namespace plj::server {

AddressGuard::Entry& AddressGuard::entryFor(const QByteArray& address, Clock::time_point now) {
    auto it = entries_.find(address);
    // Stale entries are forgotten here, on the next lookup, but never while a request is waiting
    // on them.
    if (it != entries_.end() && !it->waiting && now - it->lastSeen > limits_.forgetAfter) {
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        if (entries_.size() >= limits_.maxAddresses)
            dropOldest();
        it = entries_.insert(address, Entry{});
        it->lastSeen = now;
    }
    return *it;
}

void AddressGuard::dropOldest() {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        // Waiting entries are skipped, since their threads come back to them after the wait.
        if (!it->waiting && (oldest == entries_.end() || it->lastSeen < oldest->lastSeen))
            oldest = it;
    }
    if (oldest != entries_.end())
        entries_.erase(oldest);
}

AddressGuard::Outcome AddressGuard::record(const QByteArray& address, bool right) {
    // Called with the lock held.
    const Clock::time_point now = Clock::now();
    Entry& entry = entryFor(address, now);
    entry.waiting = false;
    if (right) {
        entries_.remove(address);
        return Outcome::Right;
    }
    ++entry.wrong;
    entry.lastSeen = now;
    // From the last free try on, every wrong key pushes the address's next turn back.
    if (entry.wrong >= limits_.freeTries)
        entry.nextTurn = now + limits_.delay;
    return Outcome::Wrong;
}

AddressGuard::Outcome AddressGuard::check(const QByteArray& address,
                                          const std::function<bool()>& isRight) {
    std::unique_lock lock(mutex_);
    if (releasing_)
        return Outcome::Refused;
    const Clock::time_point now = Clock::now();
    Entry& entry = entryFor(address, now);
    // The free tries are checked under the lock, so parallel requests cannot get more.
    if (entry.wrong < limits_.freeTries)
        return record(address, isRight());
    if (entry.waiting)
        return Outcome::Refused;
    entry.waiting = true;
    entry.lastSeen = now;
    const Clock::time_point turn = entry.nextTurn;
    if (released_.wait_until(lock, turn, [this] { return releasing_; })) {
        // The entry is looked up again instead of using the reference: other threads insert while
        // the lock is released, and a QHash insert can move entries.
        entries_[address].waiting = false;
        return Outcome::Refused;
    }
    return record(address, isRight());
}

void AddressGuard::release() {
    {
        std::lock_guard lock(mutex_);
        releasing_ = true;
    }
    released_.notify_all();
}

int AddressGuard::size() const {
    std::lock_guard lock(mutex_);
    return int(entries_.size());
}

}  // namespace plj::server
