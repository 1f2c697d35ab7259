/*
 * Performs one SOAP round trip: run the send hook, POST, parse, run the receive hook, then use the
 * HTTP status to decide between returning the answer or a fault and throwing.
 */
#include "protocol/HttpTransport.h"

#include "protocol/SoapError.h"

namespace plj::ws {

SoapEnvelope HttpTransport::exchange(const QString& url, const QByteArray& soapAction,
                                     SoapEnvelope& request) {
    if (beforeSend_)
        beforeSend_(request);
    const Reply reply = post(url, soapAction, request.toBytes());
    const bool success = reply.status >= 200 && reply.status < 300;
    try {
        SoapEnvelope answer = SoapEnvelope::parse(reply.body);
        if (afterReceive_)
            afterReceive_(answer);
        // An error status is fine only when it carries a fault (SOAP 1.1 uses 500 for those).
        if (!success && !answer.isFault()) {
            throw SoapError(QStringLiteral("HTTP-Fehler %1 von %2").arg(reply.status).arg(url));
        }
        return answer;
    } catch (const DecodeError& e) {
        // When the body is no envelope, a non-2xx status is reported as an HTTP error; on 2xx the
        // DecodeError itself propagates.
        if (!success)
            throw SoapError(QStringLiteral("HTTP-Fehler %1 von %2").arg(reply.status).arg(url));
        throw;
    }
}

}  // namespace plj::ws
