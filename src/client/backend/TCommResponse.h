#pragma once

namespace plj::client {

// Base of the response objects a command handler creates (TAthleteResponse, ...), with the
// request's kind copied in and the outputs. The finished handler receives and owns it.
class TCommResponse {
public:
    TCommResponse() = default;
    virtual ~TCommResponse() = default;
    TCommResponse(const TCommResponse&) = default;
    TCommResponse& operator=(const TCommResponse&) = default;
};

}  // namespace plj::client
