#pragma once

#include <QString>
#include <memory>
#include <mutex>
#include <vector>

#include "protocol/CurlTransport.h"

// One call as it went over the wire: the operation and the session header it carried.
struct RecordedCall {
    QString operation;
    QString sessionId;
    QString transactionId;
};

// The calls of every transport made from one factory, in the order they were sent.
class CallLog {
public:
    void add(RecordedCall call);
    std::vector<RecordedCall> calls() const;
    QStringList operations() const;

private:
    mutable std::mutex mutex_;
    std::vector<RecordedCall> calls_;
};

// The real libcurl transport with a log of what it sends; the envelope hooks of the outer
// transport have run when a call is logged, so the log shows the header as sent.
class RecordingTransport final : public plj::ws::HttpTransport {
public:
    explicit RecordingTransport(std::shared_ptr<CallLog> log);

protected:
    Reply post(const QString& url, const QByteArray& soapAction, const QByteArray& body) override;

private:
    plj::ws::CurlTransport inner_{plj::ws::WriteMode::OmitEmpty};
    std::shared_ptr<CallLog> log_;
};
