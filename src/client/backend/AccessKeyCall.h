#pragma once

#include <utility>

#include "client/backend/AccessKeyGate.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "protocol/CurlTransport.h"
#include "protocol/PljFault.h"

namespace plj::client {

// Runs call(transport) on this thread against the server in use, with its access key. When
// the server refuses the key, asks for one (see AccessKeyGate::refusedNow) and runs the call
// once more per answer; every other failure, and a cancelled question, leaves as thrown.
// For the few blocking calls of the user-interface thread; the command thread's requests
// get their key in TSoapThread.
template <class Call>
decltype(auto) callWithAccessKey(Call&& call,
                                 plj::ws::WriteMode mode = plj::ws::WriteMode::Explicit) {
    AccessKeyGate& gate = AccessKeyGate::instance();
    for (;;) {
        const AccessKeyGate::Ticket ticket =
            gate.ticket(TCompetitionUrlHolder::instance().getServerUrl());
        plj::ws::CurlTransport transport(mode);
        AccessKeyGate::attach(transport, ticket);
        try {
            return call(static_cast<plj::ws::HttpTransport&>(transport));
        } catch (const plj::ws::PljFault& fault) {
            if (!gate.refusedNow(ticket, fault.exceptionId()))
                throw;
        }
    }
}

}  // namespace plj::client
