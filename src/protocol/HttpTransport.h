#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "protocol/SoapEnvelope.h"
#include "protocol/WriteMode.h"

namespace plj::ws {

// Carries SOAP envelopes over HTTP POST. Hooks see every outgoing envelope before it is
// sent and every incoming envelope after it arrived (the session header rides on them).
class HttpTransport {
public:
    using EnvelopeHook = std::function<void(SoapEnvelope&)>;

    struct Reply {
        long status = 0;
        QByteArray body;
    };

    explicit HttpTransport(WriteMode mode) : mode_(mode) {}
    virtual ~HttpTransport() = default;
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // How requests made for this transport write empty members.
    WriteMode writeMode() const { return mode_; }

    void setBeforeSend(EnvelopeHook hook) { beforeSend_ = std::move(hook); }
    void setAfterReceive(EnvelopeHook hook) { afterReceive_ = std::move(hook); }

    // Sends the request and returns the answer envelope (a fault too). Throws SoapError when
    // the server cannot be reached or answers with something that is not an envelope.
    SoapEnvelope exchange(const QString& url, const QByteArray& soapAction, SoapEnvelope& request);

protected:
    // One POST with the SOAP headers. Throws SoapError with the transport's text on failure.
    virtual Reply post(const QString& url, const QByteArray& soapAction,
                       const QByteArray& body) = 0;

private:
    WriteMode mode_;
    EnvelopeHook beforeSend_;
    EnvelopeHook afterReceive_;
};

}  // namespace plj::ws
