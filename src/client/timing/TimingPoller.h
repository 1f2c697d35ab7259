#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

#include "client/timing/PollTimer.h"
#include "client/timing/TimingExchange.h"

namespace plj::client {

// Looks into the exchange folder every two seconds while polling is on and splits a result
// file that the timing system wrote into run files. Failures (file missing, locked or
// unreadable) are kept as the last problem and tried again at the next tick.
class TimingPoller : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kInterval{2000};

    // eventId: the current event when a tick runs (0 for none: nothing is split).
    TimingPoller(std::unique_ptr<PollTimer> timer, std::function<int()> eventId,
                 QObject* parent = nullptr);
    ~TimingPoller() override;

    void setFolder(const QString& folder) { folder_ = folder; }
    QString folder() const { return folder_; }
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // Holds are counted; the timer runs while enabled and not held.
    void hold();
    void release();
    bool running() const;

    // One look into the folder, as the timer does it.
    TimingExchange::SplitResult tick();
    QString lastProblem() const { return lastProblem_; }

signals:
    void newRuns(int count);
    void problemChanged(const QString& problem);

private:
    void update();
    void setProblem(const QString& problem);

    std::unique_ptr<PollTimer> timer_;
    std::function<int()> eventId_;
    QString folder_;
    bool enabled_ = false;
    int holds_ = 0;
    QString lastProblem_;
};

}  // namespace plj::client
