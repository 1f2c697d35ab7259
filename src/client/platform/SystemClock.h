/*
 * A Clock on the toolkit's monotonic elapsed timer, counting from construction.
 */
#pragma once

#include "client/platform/Clock.h"

#include <QElapsedTimer>

namespace plj::client {

class SystemClock final : public Clock {
public:
    SystemClock();
    qint64 nowMs() const override;

private:
    QElapsedTimer timer_;
};

}  // namespace plj::client
