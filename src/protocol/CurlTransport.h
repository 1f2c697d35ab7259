#pragma once

#include <memory>

#include "protocol/HttpTransport.h"

namespace plj::ws {

// HTTP transport on libcurl: one easy handle per transport (its connection is reused for
// the calls of this transport), blocking, a receive time-out of ten minutes, no user agent.
class CurlTransport final : public HttpTransport {
public:
    static constexpr long kTimeoutMs = 600000;
    static constexpr long kConnectTimeoutMs = 60000;

    explicit CurlTransport(WriteMode mode);
    ~CurlTransport() override;

protected:
    Reply post(const QString& url, const QByteArray& soapAction, const QByteArray& body) override;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

}  // namespace plj::ws
