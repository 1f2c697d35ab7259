#pragma once

#include <QWidget>
#include <memory>

class QCheckBox;

namespace plj::client {

class TCommResponse;
class TCommunicationThread;

// A check box for one publish switch of the live result pages (an event's or a
// compilation's), read and written through its own command thread.
class LiveSwitch : public QWidget {
    Q_OBJECT
public:
    LiveSwitch(QString key, const QString& text, QWidget* parent = nullptr);
    ~LiveSwitch() override;

    // The object whose switch is shown; 0 disables the box.
    void setObject(int objectId);
    int objectId() const { return objectId_; }

    QCheckBox* checkBox() const { return box_; }
    TCommunicationThread* communicationThread() const { return thread_; }
    // Whether a request is under way (tests wait for it).
    bool isBusy() const { return pending_ > 0; }

signals:
    // The stored state of the shown object is known (after a load or a save).
    void stateKnown(bool on);

private:
    void send(bool store, bool on);
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);

    QString key_;
    QCheckBox* box_;
    TCommunicationThread* thread_;
    int objectId_ = 0;
    int pending_ = 0;
};

}  // namespace plj::client
