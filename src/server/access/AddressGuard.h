#pragma once

#include <QByteArray>
#include <QHash>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace plj::server {

// Slows down guessing the access key from one address. The first few wrong keys of an
// address are answered at once (a typo is no attack); after that, its key checks run at most
// one per delay, each waiting for its turn. Only one request per address waits at a time, so
// a flood cannot occupy the HTTP threads: others arriving meanwhile are refused unchecked.
// A right key clears the address; counts are forgotten after a while; other addresses never
// wait.
class AddressGuard {
public:
    using Clock = std::chrono::steady_clock;
    struct Limits {
        std::chrono::milliseconds delay{1000};
        int freeTries = 5;
        std::chrono::minutes forgetAfter{15};
        int maxAddresses = 4096;
    };
    enum class Outcome { Right, Wrong, Refused };

    explicit AddressGuard(Limits limits) : limits_(limits) {}

    // Runs isRight for a key given from address when it is the address's turn.
    Outcome check(const QByteArray& address, const std::function<bool()>& isRight);
    // Addresses currently remembered (for tests of the bound).
    int size() const;
    // Ends every wait at once (refused) and refuses later ones: the server is stopping, and
    // its HTTP host waits for its threads.
    void release();

private:
    struct Entry {
        int wrong = 0;
        bool waiting = false;
        Clock::time_point lastSeen;
        Clock::time_point nextTurn;
    };
    Entry& entryFor(const QByteArray& address, Clock::time_point now);
    void dropOldest();
    Outcome record(const QByteArray& address, bool right);

    Limits limits_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool releasing_ = false;
    QHash<QByteArray, Entry> entries_;
};

}  // namespace plj::server
