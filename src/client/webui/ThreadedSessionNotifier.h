#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "client/webui/SessionNotifier.h"

class QThread;

namespace plj::client {

// Runs each notifySessionClient call on a worker thread of its own against the UI store
// endpoint, and delivers the answer on the thread that owns this object.
class ThreadedSessionNotifier : public QObject, public SessionNotifier {
    Q_OBJECT
public:
    explicit ThreadedSessionNotifier(std::function<QString()> uiStoreUrl,
                                     QObject* parent = nullptr);
    ~ThreadedSessionNotifier() override;  // waits for running calls

    void notify(const TNotifyClientRequest& request, Finished finished) override;

private:
    std::function<QString()> uiStoreUrl_;
    std::vector<std::unique_ptr<QThread>> workers_;
};

}  // namespace plj::client
