#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "protocol/types/ServiceTypes.h"

namespace plj::client {
class TCommunicationThread;
}

namespace plj::client::wizard {

// Fetches what a browser session stored for a new event (name, date and competition type
// under a context id) with one request without transaction on its own command thread. The
// texts are taken out of the session, so each hand-over is used once.
class TWizardSessionImport : public QObject {
    Q_OBJECT
public:
    struct Answer {
        std::vector<ws::SessionInformationsType> items;
        QString error;  // empty on success
        int exceptionId = 0;
        QStringList parameters;
    };
    using Finished = std::function<void(const Answer&)>;

    // The server's exception id for a session it does not know (any more).
    static constexpr int kSessionUnknown = 183;

    explicit TWizardSessionImport(QObject* parent = nullptr);

    // The three keys asked for a context id.
    static QStringList keysFor(const QString& contextId);

    void start(const QString& sessionId, const QString& contextId);
    bool isRunning() const { return running_; }
    void setOnFinished(Finished handler) { onFinished_ = std::move(handler); }

private:
    TCommunicationThread* comm_;
    Finished onFinished_;
    bool running_ = false;
};

}  // namespace plj::client::wizard
