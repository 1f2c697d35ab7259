/*
 * Keeps one check box in step with a publish switch stored on the server. setObject resets the box
 * and queues a read, and a click by the user queues a write. Both requests go through the widget's
 * own TCommunicationThread, which runs LiveSwitchCommands::execute and hands each answer to
 * finished. finished drops answers for an object no longer shown and reports errors. It sets the
 * box without emitting toggled and enables the box again only when no counted request is still
 * under way.
 */
#include "client/live/LiveSwitch.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

#include "client/backend/TCommunicationThread.h"
#include "client/live/LiveSwitchCommands.h"
#include "client/shell/ShellServices.h"

namespace plj::client {

LiveSwitch::LiveSwitch(QString key, const QString& text, QWidget* parent)
    : QWidget(parent),
      key_(std::move(key)),
      box_(new QCheckBox(text, this)),
      thread_(new TCommunicationThread(this)) {
    box_->setObjectName(QStringLiteral("LivePublished"));
    box_->setEnabled(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box_);
    thread_->setObjectName(QStringLiteral("LiveCommunicationThread"));
    thread_->setCommandCallback(&LiveSwitchCommands::execute);
    // The quint32 the thread passes last is not needed here and is dropped.
    thread_->setOnFinished([this](std::unique_ptr<TCommResponse> response, const QString& error,
                                  int exceptionId, const QStringList& parameters, quint32) {
        finished(std::move(response), error, exceptionId, parameters);
    });
    // Only the user's clicks store: loading sets the box with its signals blocked.
    connect(box_, &QCheckBox::toggled, this, [this](bool on) { send(true, on); });
}

LiveSwitch::~LiveSwitch() = default;

void LiveSwitch::setObject(int objectId) {
    objectId_ = objectId;
    {
        const QSignalBlocker block(box_);
        box_->setChecked(false);
    }
    box_->setEnabled(false);
    if (objectId != 0)
        send(false, false);
}

// Does nothing while no object is set. The box is disabled before queuing, so the user cannot
// click again until an answer arrives.
void LiveSwitch::send(bool store, bool on) {
    if (objectId_ == 0)
        return;
    auto request = std::make_unique<TLiveSwitchRequest>();
    request->key = key_;
    request->objectId = objectId_;
    request->store = store;
    request->on = on;
    box_->setEnabled(false);
    // Only a request the thread accepted (non-zero return) is counted in pending_, which finished
    // counts down.
    if (thread_->AddRequest(std::move(request), store ? tm_readwrite : tm_readonly) != 0)
        ++pending_;
}

void LiveSwitch::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                          int exceptionId, const QStringList& parameters) {
    // Clamped at zero, so the count cannot go negative.
    pending_ = std::max(0, pending_ - 1);
    const auto* answer = dynamic_cast<const TLiveSwitchResponse*>(response.get());
    if (answer == nullptr || answer->objectId != objectId_)
        return;  // another object is shown by now
    if (!error.isEmpty()) {
        AddException(exceptionId, parameters, error,
                     answer->store ? QStringLiteral("Veröffentlichung ändern")
                                   : QStringLiteral("Veröffentlichung laden"),
                     this);
        // What the server holds is unknown after a failed save: read it again.
        if (answer->store)
            send(false, false);
        return;
    }
    {
        const QSignalBlocker block(box_);
        box_->setChecked(answer->on);
    }
    // With two requests under way, e.g. a load from setObject and an earlier one, the first answer
    // leaves pending_ at 1 and the box stays disabled until the second arrives.
    box_->setEnabled(pending_ == 0);
    emit stateKnown(answer->on);
}

}  // namespace plj::client
