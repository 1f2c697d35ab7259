#pragma once

#include <QTimer>
#include <chrono>
#include <functional>

namespace plj::client {

// The repeating timer of the exchange-folder polling; tests put a clock of their own in its
// place and drive it without waiting.
class PollTimer {
public:
    virtual ~PollTimer() = default;
    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    void setOnTimeout(std::function<void()> handler) { onTimeout_ = std::move(handler); }

protected:
    void timeout() {
        if (onTimeout_)
            onTimeout_();
    }

private:
    std::function<void()> onTimeout_;
};

// The program's timer: a QTimer on the user-interface thread.
class QtPollTimer : public PollTimer {
public:
    QtPollTimer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { timeout(); });
    }
    void start(std::chrono::milliseconds interval) override { timer_.start(interval); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

}  // namespace plj::client
