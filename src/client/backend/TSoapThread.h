#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "client/backend/AccessKeyGate.h"
#include "client/backend/TCommunicationThread.h"

class QObject;

namespace plj::ws {
class HttpTransport;
class SoapEnvelope;
}  // namespace plj::ws

namespace plj::client {

// The worker of one request: waits for a request slot, opens a backend transaction when
// asked, runs the command handler, commits or rolls back, gives the slot back and hands the
// result to the user-interface thread. It frees itself when done.
class TSoapThread {
public:
    struct Setup {
        std::shared_ptr<TCommunicationThread::Shared> shared;
        QPointer<TCommunicationThread> owner;
        std::unique_ptr<TCommRequest> request;
        TTransactionMode mode = tm_None;
        quint32 requestId = 0;
        TCommandEvent command;
        TThreadFinishedEvent onFinished;
        TTransportFactory transportFactory;
        // The server's key the calls carry; taken afresh for every sending.
        AccessKeyGate::Ticket access;
    };

    // Starts the worker on a thread of its own; must be called on the thread that is to
    // receive the result (it needs an event loop). A request the server refuses for its
    // access key is handed to AccessKeyGate there and, when the user gives a key, started
    // again with the same identifier.
    static void start(Setup setup);

    ~TSoapThread();
    TSoapThread(const TSoapThread&) = delete;
    TSoapThread& operator=(const TSoapThread&) = delete;

    quint32 requestId() const { return setup_.requestId; }
    bool isTransactional() const { return transactional_; }
    bool isReadOnlyTransaction() const { return setup_.mode == tm_readonly; }

private:
    explicit TSoapThread(Setup setup, QObject* deliveryContext);

    void execute();
    void runTransactionalWork();
    void runSessionStartHook();
    void finishTransaction();
    void takeError(const std::exception_ptr& error);
    std::unique_ptr<plj::ws::HttpTransport> newTransport();
    void beforeSend(plj::ws::SoapEnvelope& envelope);
    void afterReceive(const plj::ws::SoapEnvelope& envelope);
    void deliver();
    bool refusedForKey() const;

    Setup setup_;
    QObject* deliveryContext_;  // lives on the receiving thread; deletes itself after delivery
    std::unique_ptr<plj::ws::HttpTransport> soapGetComm_;
    std::unique_ptr<TCommResponse> response_;
    bool transactional_ = false;
    bool rollbackSent_ = false;
    QString transactionId_;
    QString transactionSession_;  // the session the answer opening the transaction named
    QString error_;
    int exceptionId_ = 0;
    QStringList parameters_;
};

}  // namespace plj::client
