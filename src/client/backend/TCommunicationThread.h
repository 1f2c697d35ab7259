#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

#include "client/backend/TCommRequest.h"
#include "client/backend/TCommResponse.h"
#include "client/backend/TTransactionMode.h"

namespace plj::ws {
class HttpTransport;
}

namespace plj::client {

class TSoapThread;

// Runs a handler on the worker thread: `httprio` is the transport to build service proxies
// on, `request` the request handed to AddRequest (may be null), `response` the slot the
// handler fills with its response object first thing. `httprio` and `curThread` are null
// when the handler is called only so that a response exists to report a failure; it must
// then return right after creating the response. Exceptions are not caught by the handler:
// the worker turns them into the error report. The handler must not touch any widget.
using TCommandEvent =
    std::function<void(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                       std::unique_ptr<TCommResponse>& response, TSoapThread* curThread)>;

// Runs on the user-interface thread once per accepted request. `response` is what the command
// handler created (or null); `soapError` is empty on success.
using TThreadFinishedEvent = std::function<void(
    std::unique_ptr<TCommResponse> response, const QString& soapError, int soapExceptionId,
    const QStringList& soapExceptionParameters, quint32 requestId)>;

// Makes the HTTP transports of the worker threads; the worker attaches the session header
// hooks to each transport it gets.
using TTransportFactory = std::function<std::unique_ptr<plj::ws::HttpTransport>()>;

// A form's gateway to the backend server. The form builds a request, hands it to AddRequest
// and later gets the answer on the user-interface thread through OnFinished; the service
// calls run in the command handler on a worker thread of their own. The whole client talks
// to the server through at most two request slots at a time (blocking callers included).
class TCommunicationThread : public QObject {
    Q_OBJECT
public:
    // Waits of the request machinery. Tests shorten them; the program keeps the defaults.
    struct Timings {
        std::chrono::milliseconds channelWait{35000};
        int shutdownPolls = 100;
        std::chrono::milliseconds shutdownPoll{100};
        std::chrono::milliseconds shutdownSettle{100};
    };

    // Holds a request slot for a blocking call on the calling thread for its lifetime.
    class ChannelGuard {
    public:
        ChannelGuard() { AquireChannel(); }
        ~ChannelGuard() { ReleaseChannel(); }
        ChannelGuard(const ChannelGuard&) = delete;
        ChannelGuard& operator=(const ChannelGuard&) = delete;
    };

    explicit TCommunicationThread(QObject* owner = nullptr);
    ~TCommunicationThread() override;

    void setCommandCallback(TCommandEvent handler);
    const TCommandEvent& commandCallback() const;
    void setOnFinished(TThreadFinishedEvent handler);
    const TThreadFinishedEvent& OnFinished() const;
    // The transports of this component's workers; by default plain libcurl transports that
    // leave empty members out.
    void setTransportFactory(TTransportFactory factory);

    // Starts the request on a worker thread of its own and returns its identifier, or 0
    // when the client is shutting down (the request is freed at once and never delivered).
    quint32 AddRequest(std::unique_ptr<TCommRequest> request, TTransactionMode mode);

    // The backend session last named in an answer to any request of this component.
    QString SessionId() const;
    void setSessionId(const QString& id);

    // Waits for a request slot (at most Timings::channelWait). Throws plj::ws::SoapError with
    // "Timeout im Client bei Serveranfrage." when none became free. Pair every successful
    // call with exactly one ReleaseChannel, or use ChannelGuard.
    static void AquireChannel();
    static void ReleaseChannel();

    // Once at program start: clears the count of running requests and the shutdown flag.
    static void InitComm();
    // Stops accepting requests and delivers the results of running ones for a limited time;
    // results that come later are dropped.
    static void ReqShutDown();

    static void setTimings(const Timings& timings);
    static Timings timings();
    // Requests accepted but not yet delivered, and free request slots (for diagnostics).
    static int RunningRequests();
    static int AvailableChannels();

    // What the workers of a component share with it; outlives the component while they run.
    struct Shared {
        QString sessionId;  // guarded by the session header lock
    };

private:
    std::shared_ptr<Shared> shared_;
    TCommandEvent commandCallback_;
    TThreadFinishedEvent onFinished_;
    TTransportFactory transportFactory_;
    quint32 idCounter_ = 1;
};

}  // namespace plj::client
