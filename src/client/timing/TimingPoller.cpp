/*
 * A two-second timer drives tick, which splits the exchange folder's result file into run files
 * for the current event. setEnabled, hold and release all go through update, so the timer runs
 * only while polling is enabled and no hold is open.
 */
#include "client/timing/TimingPoller.h"

namespace plj::client {

TimingPoller::TimingPoller(std::unique_ptr<PollTimer> timer, std::function<int()> eventId,
                           QObject* parent)
    : QObject(parent), timer_(std::move(timer)), eventId_(std::move(eventId)) {
    // The callback captures this; the destructor stops the timer before the poller goes.
    timer_->setOnTimeout([this] { tick(); });
}

TimingPoller::~TimingPoller() {
    timer_->stop();
}

void TimingPoller::setEnabled(bool enabled) {
    enabled_ = enabled;
    update();
}

void TimingPoller::hold() {
    ++holds_;
    update();
}

void TimingPoller::release() {
    // A release without a matching hold leaves the count at zero.
    if (holds_ > 0)
        --holds_;
    update();
}

bool TimingPoller::running() const {
    return timer_->isActive();
}

void TimingPoller::update() {
    const bool run = enabled_ && holds_ == 0;
    if (run && !timer_->isActive())
        timer_->start(kInterval);
    else if (!run && timer_->isActive())
        timer_->stop();
}

TimingExchange::SplitResult TimingPoller::tick() {
    const int event = eventId_ ? eventId_() : 0;
    if (event == 0 || folder_.isEmpty() || holds_ > 0)
        return {};
    const TimingExchange::SplitResult result =
        TimingExchange(folder_, event).splitTimingImportFile();
    // A NoFile result keeps the last problem as it is; any other result that did not fail, such as
    // a successful split, clears it.
    if (result.status == TimingExchange::SplitResult::Status::Failed)
        setProblem(result.error);
    else if (result.status != TimingExchange::SplitResult::Status::NoFile)
        setProblem(QString());
    if (result.runsWritten > 0)
        emit newRuns(result.runsWritten);
    return result;
}

void TimingPoller::setProblem(const QString& problem) {
    // An unchanged problem sends no signal, so a failure that repeats at every tick is reported
    // only once.
    if (problem == lastProblem_)
        return;
    lastProblem_ = problem;
    emit problemChanged(problem);
}

}  // namespace plj::client
