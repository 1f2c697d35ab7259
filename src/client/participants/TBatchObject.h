#pragma once

#include <memory>

namespace plj::client {

class TBatchContext;
class TBatchRequest;

// Part of a chain of requests that one user action started (removing several rows): the
// answers shared by the chain, and the request to send after this one.
//
// The chain is owned front to back: each request owns its next request, and a response takes
// the next request over from its request, so freeing a response frees the rest of the chain.
// The context is shared by every member of the chain.
class TBatchObject {
public:
    TBatchObject();
    virtual ~TBatchObject();
    TBatchObject(const TBatchObject&) = delete;
    TBatchObject& operator=(const TBatchObject&) = delete;

    const std::shared_ptr<TBatchContext>& context() const { return context_; }
    void setContext(std::shared_ptr<TBatchContext> context) { context_ = std::move(context); }

    TBatchRequest* nextRequest() const { return next_.get(); }
    void setNextRequest(std::unique_ptr<TBatchRequest> next);

protected:
    friend class TBatchResponse;

    std::shared_ptr<TBatchContext> context_;
    // Mutable: the command handler sees its request as const, yet the response it creates on
    // the worker thread takes the rest of the chain over (TBatchResponse).
    mutable std::unique_ptr<TBatchRequest> next_;
};

}  // namespace plj::client
