#pragma once

namespace plj::client {

// Base of the request objects a form hands to its TCommunicationThread. Each form derives
// its own (TAthleteRequest, ...) with a kind field and the inputs of the request. The worker
// thread owns the request from AddRequest on and frees it after the command handler ran.
class TCommRequest {
public:
    TCommRequest() = default;
    virtual ~TCommRequest() = default;
    TCommRequest(const TCommRequest&) = default;
    TCommRequest& operator=(const TCommRequest&) = default;
};

}  // namespace plj::client
