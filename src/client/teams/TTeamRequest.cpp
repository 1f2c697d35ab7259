/*
 * Builds a team-window request from its inputs and takes its transaction mode from the kind: a
 * load is read-only, create, modify and athlete assignment are read-write, and any other kind,
 * removal included, gets tm_None.
 */
#include "client/teams/TTeamRequest.h"

namespace plj::client {

TTeamRequest::TTeamRequest(TeamRequestData inputs) : data(std::move(inputs)) {
    transactionMode = TeamRequestData::transactionMode(data.kind);
}

TTransactionMode TeamRequestData::transactionMode(int kind) {
    switch (kind) {
        case tk_Load:
            return tm_readonly;
        case tk_Create:
        case tk_Modify:
        case tk_AssignAthletes:
            return tm_readwrite;
        default:
            return tm_None;
    }
}

}  // namespace plj::client
