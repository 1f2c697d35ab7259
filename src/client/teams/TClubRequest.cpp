/*
 * Builds a club-window batch request and derives its transaction mode from the request kind.
 */
#include "client/teams/TClubRequest.h"

namespace plj::client {

TClubRequest::TClubRequest(ClubRequestData inputs) : data(std::move(inputs)) {
    transactionMode = ClubRequestData::transactionMode(data.kind);
}

TTransactionMode ClubRequestData::transactionMode(int kind) {
    // Only the two assign kinds write.
    return kind == ck_AssignAthletes || kind == ck_AssignTeams ? tm_readwrite : tm_None;
}

}  // namespace plj::client
