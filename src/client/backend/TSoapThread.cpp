#include "client/backend/TSoapThread.h"

#include <QMetaObject>
#include <QtDebug>
#include <thread>

#include "client/backend/SessionStartHook.h"
#include "client/backend/TCommState.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "protocol/AccessKey.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/PljFault.h"
#include "protocol/SessionHeader.h"
#include "protocol/SoapError.h"

namespace plj::client {

namespace {

const QString kUnknownError = QStringLiteral("Unbekannter Fehler im Kommunikationsmodul");
const QString kTimeoutText = QStringLiteral("Timeout im Client bei Serveranfrage.");
const QString kBeginPrefix = QStringLiteral("Transaktion starten: ");

// The result of one request on its way to the receiving thread.
struct Delivery {
    QPointer<TCommunicationThread> owner;
    TThreadFinishedEvent onFinished;
    std::unique_ptr<TCommResponse> response;
    QString error;
    int exceptionId = 0;
    QStringList parameters;
    quint32 requestId = 0;
    // The request again, when the server refused it for its access key.
    std::unique_ptr<TSoapThread::Setup> resend;
};

// Hands the result to the component (if it still exists and results are still delivered)
// and ends the request's bookkeeping.
void finishDelivery(Delivery& delivery, QObject* context) {
    TCommState& state = TCommState::instance();
    if (!state.deliveryClosed() && delivery.owner && delivery.onFinished) {
        try {
            delivery.onFinished(std::move(delivery.response), delivery.error, delivery.exceptionId,
                                delivery.parameters, delivery.requestId);
        } catch (const std::exception& e) {
            qCritical("Finished handler of request %u failed: %s", delivery.requestId, e.what());
        } catch (...) {
            qCritical("Finished handler of request %u failed", delivery.requestId);
        }
    }
    // A component destroyed meanwhile (with its form) gets nothing; the response is freed
    // with the delivery.
    delivery.response.reset();
    delivery.resend.reset();
    state.unregisterThread();
    context->deleteLater();
}

QString messageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const plj::ws::SoapError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return kUnknownError;
    }
}

bool isAccessFault(int exceptionId) {
    return AccessKeyGate::asksForKey(exceptionId) || exceptionId == AccessKeyGate::kKeyThrottled;
}

// Whether the failure is one of the server's access key faults.
bool accessFault(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const plj::ws::PljFault& fault) {
        return isAccessFault(fault.exceptionId());
    } catch (...) {
        return false;
    }
}

std::shared_ptr<plj::ws::CompetitionManagementPortType> managementProxy(
    plj::ws::HttpTransport* transport) {
    return plj::ws::GetCompetitionManagementPortType(
        false, TCompetitionUrlHolder::instance().getFullUrl(CMS), transport);
}

}  // namespace

// After the request, in the session it used or brought, never inside its transaction.
void TSoapThread::runSessionStartHook() {
    const SessionStartHook hook = sessionStartHook();
    if (!hook)
        return;
    QString session;
    {
        const std::lock_guard guard(TCommState::instance().csInterceptor);
        session = setup_.shared->sessionId;
        transactional_ = false;
        transactionId_.clear();
    }
    if (session.isEmpty())
        return;
    try {
        soapGetComm_ = newTransport();
        hook(soapGetComm_.get(), session);
    } catch (...) {  // naming the session is no part of the request
    }
}

void TSoapThread::start(Setup setup) {
    setup.access =
        AccessKeyGate::instance().ticket(TCompetitionUrlHolder::instance().getServerUrl());
    // The delivery context lives on this (the receiving) thread; the worker posts the result to
    // it. It is not the component itself, so that a component destroyed meanwhile neither
    // swallows the bookkeeping of the delivery nor is touched by the worker.
    auto* context = new QObject;
    std::unique_ptr<TSoapThread> worker(new TSoapThread(std::move(setup), context));
    try {
        std::thread([w = std::move(worker)] { w->execute(); }).detach();
    } catch (...) {
        context->deleteLater();
        throw;
    }
}

TSoapThread::TSoapThread(Setup setup, QObject* deliveryContext)
    : setup_(std::move(setup)), deliveryContext_(deliveryContext) {}

TSoapThread::~TSoapThread() = default;

void TSoapThread::execute() {
    error_ = kUnknownError;
    exceptionId_ = 0;
    parameters_.clear();
    response_.reset();

    TCommState& state = TCommState::instance();
    if (state.acquireChannel()) {
        runTransactionalWork();
        if (!isAccessFault(exceptionId_))
            runSessionStartHook();
        state.semaphore.release();
    } else {
        error_ = kTimeoutText;
    }

    try {
        if (!refusedForKey())
            setup_.request.reset();
    } catch (...) {  // a request's destructor must not end the worker
    }
    soapGetComm_.reset();

    if (state.deliveryClosed()) {
        deliveryContext_->deleteLater();
        return;
    }
    deliver();
}

void TSoapThread::runTransactionalWork() {
    transactional_ = setup_.mode != tm_None;
    std::exception_ptr failure;
    bool failed = false;
    try {
        soapGetComm_ = newTransport();
        if (transactional_) {
            transactional_ = false;
            try {
                managementProxy(soapGetComm_.get())->beginTransaction(setup_.mode == tm_readonly);
            } catch (...) {
                const std::exception_ptr beginFailure = std::current_exception();
                // Only so that a response exists to tell which request failed.
                if (setup_.command) {
                    try {
                        setup_.command(nullptr, setup_.request.get(), response_, nullptr);
                    } catch (...) {  // the begin failure is what the user is told
                    }
                }
                // A refused access key keeps its fault: it decides about asking for a key.
                if (accessFault(beginFailure))
                    std::rethrow_exception(beginFailure);
                throw plj::ws::SoapError(kBeginPrefix + messageOf(beginFailure));
            }
            transactional_ = true;
            soapGetComm_ = newTransport();
        }
        if (setup_.command) {
            setup_.command(soapGetComm_.get(), setup_.request.get(), response_, this);
        }
        error_.clear();
    } catch (...) {
        failed = true;
        failure = std::current_exception();
    }

    if (failed) {
        takeError(failure);
        // A server that refused the key has opened nothing, and every further call with the
        // same key would count as one more wrong try against this PC.
        if (accessFault(failure)) {
            rollbackSent_ = true;
            return;
        }
        // Sent after every failure, with or without a transaction; the server accepts it
        // without one, and its own failure changes nothing for the user.
        try {
            soapGetComm_ = newTransport();
            managementProxy(soapGetComm_.get())->rollbackTransaction();
        } catch (...) {
        }
        rollbackSent_ = true;
    }
    if (transactional_ && !rollbackSent_) {
        finishTransaction();
    }
}

void TSoapThread::finishTransaction() {
    try {
        soapGetComm_ = newTransport();
        auto cms = managementProxy(soapGetComm_.get());
        if (setup_.mode == tm_readonly) {
            cms->rollbackTransaction();
        } else {
            cms->commitTransaction();
        }
    } catch (...) {
        takeError(std::current_exception());
    }
}

void TSoapThread::takeError(const std::exception_ptr& error) {
    error_ = messageOf(error);
    exceptionId_ = 0;
    parameters_.clear();
    try {
        std::rethrow_exception(error);
    } catch (const plj::ws::PljFault& fault) {
        exceptionId_ = fault.exceptionId();
        for (const QString& p : fault.parameters()) {
            parameters_.append(p);
        }
    } catch (...) {
    }
}

std::unique_ptr<plj::ws::HttpTransport> TSoapThread::newTransport() {
    std::unique_ptr<plj::ws::HttpTransport> transport = setup_.transportFactory();
    transport->setBeforeSend([this](plj::ws::SoapEnvelope& e) { beforeSend(e); });
    transport->setAfterReceive([this](plj::ws::SoapEnvelope& e) { afterReceive(e); });
    return transport;
}

void TSoapThread::beforeSend(plj::ws::SoapEnvelope& envelope) {
    const std::lock_guard guard(TCommState::instance().csInterceptor);
    plj::ws::SessionHeader header;
    // A transaction belongs to the session it was opened in. Another request of the same
    // component may have brought a different session meanwhile (the first requests of a
    // component all start without one); the calls of this transaction stay in its own.
    const bool inOwnSession = transactional_ && !transactionSession_.isEmpty();
    header.setSessionId(inOwnSession ? transactionSession_ : setup_.shared->sessionId);
    header.setTransactionId(transactionId_);
    header.write(envelope, transactional_);
    plj::ws::AccessKey::write(envelope, setup_.access.key);
}

void TSoapThread::afterReceive(const plj::ws::SoapEnvelope& envelope) {
    const std::lock_guard guard(TCommState::instance().csInterceptor);
    plj::ws::SessionHeader header;
    header.setSessionId(setup_.shared->sessionId);
    header.setTransactionId(transactionId_);
    header.read(envelope);
    setup_.shared->sessionId = header.sessionId();
    if (header.transactionId() != transactionId_ && !header.transactionId().isEmpty()) {
        transactionSession_ = header.sessionId();
    }
    transactionId_ = header.transactionId();
}

bool TSoapThread::refusedForKey() const {
    return AccessKeyGate::asksForKey(exceptionId_) && setup_.command;
}

void TSoapThread::deliver() {
    auto delivery = std::make_shared<Delivery>();
    const bool refused = refusedForKey();
    delivery->owner = setup_.owner;
    delivery->onFinished = setup_.onFinished;
    delivery->response = std::move(response_);
    delivery->error = error_;
    delivery->exceptionId = exceptionId_;
    delivery->parameters = parameters_;
    delivery->requestId = setup_.requestId;
    if (refused)
        delivery->resend = std::make_unique<Setup>(std::move(setup_));

    QObject* context = deliveryContext_;
    QMetaObject::invokeMethod(
        context,
        [delivery, context] {
            TCommState& state = TCommState::instance();
            if (!delivery->resend || state.deliveryClosed() || !delivery->owner) {
                finishDelivery(*delivery, context);
                return;
            }
            // Asked here, on the receiving thread; the request keeps its place among the
            // running ones until it is sent again or reported.
            const AccessKeyGate::Ticket sent = delivery->resend->access;
            AccessKeyGate::instance().refused(
                sent, delivery->exceptionId, [delivery, context](bool again) {
                    if (again && !TCommState::instance().deliveryClosed() && delivery->owner) {
                        try {
                            TSoapThread::start(std::move(*delivery->resend));
                            delivery->resend.reset();
                            context->deleteLater();
                            return;
                        } catch (...) {  // reported with the refusal below
                        }
                    }
                    finishDelivery(*delivery, context);
                });
        },
        Qt::QueuedConnection);
}

}  // namespace plj::client
