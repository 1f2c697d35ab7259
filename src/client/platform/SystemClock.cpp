/*
 * Measures milliseconds from the moment the clock object is made.
 */
#include "client/platform/SystemClock.h"

namespace plj::client {

SystemClock::SystemClock() {
    timer_.start();
}

qint64 SystemClock::nowMs() const {
    return timer_.elapsed();
}

}  // namespace plj::client
