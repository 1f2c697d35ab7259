/*
 * Records each outgoing SOAP call for tests, then sends it through a real libcurl transport. post
 * parses the body back into an envelope, takes the operation from the local name of the body
 * content and the Session and Transaction IDs from the header, appends that record to the shared
 * CallLog, and only then lets the inner CurlTransport do the exchange. The CallLog is held by
 * shared pointer, so several transports can append to one log, and its mutex guards every read and
 * write.
 */
#include "RecordingTransport.h"

#include <QStringList>

#include "protocol/XmlNodes.h"

using namespace plj::ws;

void CallLog::add(RecordedCall call) {
    const std::lock_guard guard(mutex_);
    calls_.push_back(std::move(call));
}

// Returns a copy made under the lock, so a caller can walk the calls while other threads keep
// adding to the log.
std::vector<RecordedCall> CallLog::calls() const {
    const std::lock_guard guard(mutex_);
    return calls_;
}

// Works on the copy from calls(), so the lock is not held while the names are collected.
QStringList CallLog::operations() const {
    QStringList names;
    for (const RecordedCall& c : calls())
        names << c.operation;
    return names;
}

RecordingTransport::RecordingTransport(std::shared_ptr<CallLog> log)
    : HttpTransport(WriteMode::OmitEmpty), log_(std::move(log)) {}

HttpTransport::Reply RecordingTransport::post(const QString& url, const QByteArray& soapAction,
                                              const QByteArray& body) {
    SoapEnvelope request = SoapEnvelope::parse(body);
    RecordedCall call;
    call.operation = QString::fromUtf8(xml::localName(request.content()));
    // A call without a header is still logged, with empty IDs. Each matching element overwrites
    // the stored value, so with several Session or Transaction elements the last one read is kept.
    if (const xmlNode* header = request.header()) {
        for (const xmlNode* session : xml::children(header)) {
            if (!xml::hasName(session, "Session"))
                continue;
            call.sessionId = xml::attribute(session, "ID");
            for (const xmlNode* txn : xml::children(session)) {
                if (xml::hasName(txn, "Transaction"))
                    call.transactionId = xml::attribute(txn, "ID");
            }
        }
    }
    // The call is logged before it is sent, so it is in the log even when the exchange fails or
    // throws.
    log_->add(call);
    const SoapEnvelope answer = inner_.exchange(url, soapAction, request);
    // A SOAP fault becomes HTTP status 500 and any other answer 200; the answer's bytes are passed
    // back unchanged.
    return Reply{answer.isFault() ? 500L : 200L, answer.toBytes()};
}
