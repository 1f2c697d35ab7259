#pragma once

#include "client/platform/Clock.h"

namespace plj::client::test {

// A clock that only moves when told. The test main installs one for every client test.
class ManualClock final : public Clock {
public:
    qint64 nowMs() const override { return now_; }
    void advance(qint64 ms) { now_ += ms; }

private:
    qint64 now_ = 1'000'000;
};

// The clock the test main installed.
ManualClock& testClock();

}  // namespace plj::client::test
