#include "client/participants/TAthleteRequest.h"

namespace plj::client {

TAthleteRequest::TAthleteRequest(AthleteRequestData inputs) : data(std::move(inputs)) {
    transactionMode = athleteTransactionMode(data.kind);
}

TTransactionMode athleteTransactionMode(int kind) {
    switch (kind) {
        case ark_Load:
            return tm_readonly;
        case ark_RemoveBibs:
            // All athletes' bibs or none: a fault rolls the whole removal back.
            return tm_readwrite;
        default:
            return tm_None;
    }
}

}  // namespace plj::client
