#pragma once

#include <QtGlobal>

#include <memory>

namespace plj::client {

// The time source of every interval the client measures itself (how long ago a question
// was confirmed, how old a message is). Tests install a clock they move by hand.
class Clock {
public:
    virtual ~Clock();
    // Milliseconds on a monotonic scale; only differences are meaningful.
    virtual qint64 nowMs() const = 0;
};

// The clock in use; the system's monotonic clock unless one was installed.
const Clock& clock();
// Installs clock (nullptr: back to the system's) and returns the previous one.
std::unique_ptr<Clock> setClock(std::unique_ptr<Clock> clock);

}  // namespace plj::client
