/*
 * Wraps the result history proxy so that every call carries the test client's session header. The
 * header is written, with the client's transactional flag, before each send and read back from
 * each reply.
 */
#pragma once

#include <memory>

#include "TestClient.h"
#include "protocol/CurlTransport.h"
#include "protocol/ResultHistoryPortType.h"

// The result history service in the session (and transaction) of a test client.
class HistoryCaller {
public:
    HistoryCaller(TestClient& client, const QString& baseUrl) {
        // Captures the client by reference, so the client must outlive this caller.
        transport_.setBeforeSend([&client](plj::ws::SoapEnvelope& env) {
            client.header().write(env, client.transactional);
        });
        transport_.setAfterReceive(
            [&client](plj::ws::SoapEnvelope& env) { client.header().read(env); });
        proxy_ = plj::ws::GetResultHistoryPortType(
            false,
            baseUrl +
                QLatin1String(plj::ws::portTypeInfo(plj::ws::kResultHistoryPort).serviceName) +
                u'/',
            &transport_);
    }
    plj::ws::ResultHistoryPortType* operator->() { return proxy_.get(); }

private:
    plj::ws::CurlTransport transport_{plj::ws::WriteMode::OmitEmpty};
    std::shared_ptr<plj::ws::ResultHistoryPortType> proxy_;
};
