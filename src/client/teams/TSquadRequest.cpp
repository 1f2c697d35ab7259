/*
 * Builds squad requests and derives each request's transaction mode from its kind as it is
 * constructed.
 */
#include "client/teams/TSquadRequest.h"

namespace plj::client {

TSquadRequest::TSquadRequest(SquadRequestData inputs) : data(std::move(inputs)) {
    transactionMode = SquadRequestData::transactionMode(data.kind);
}

// Loading is read-only, discipline assignment and renumbering read and write, and every other kind
// gets tm_None.
TTransactionMode SquadRequestData::transactionMode(int kind) {
    switch (kind) {
        case sk_Load:
            return tm_readonly;
        case sk_AssignToDisciplines:
        case sk_Renumber:
            return tm_readwrite;
        default:
            return tm_None;
    }
}

}  // namespace plj::client
