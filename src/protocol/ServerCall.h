#pragma once

#include "protocol/SoapEnvelope.h"
#include "protocol/XmlNodes.h"

namespace plj::ws {

// What a server-side operation handler may know about its call besides its parameters:
// the request envelope (for headers) and which parameter elements were present (the two
// forms of an operation differ only in that). The host can attach its own state.
class ServerCall {
public:
    ServerCall(const SoapEnvelope& request, const xmlNode* operation)
        : request_(request), operation_(operation) {}

    const SoapEnvelope& request() const { return request_; }
    bool hasParameter(const char* name) const {
        return xml::findChild(operation_, name) != nullptr;
    }

    void setContext(void* context) { context_ = context; }
    template <class T>
    T& context() const {
        return *static_cast<T*>(context_);
    }

private:
    const SoapEnvelope& request_;
    const xmlNode* operation_;
    void* context_ = nullptr;
};

}  // namespace plj::ws
