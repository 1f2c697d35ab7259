/*
 * Maps each request kind to its transaction mode and stamps that mode on the request at
 * construction, where send reads it.
 */
#include "client/lists/TDiscListRequest.h"

namespace plj::client {

// dl_Remove, dl_AssignSquads, dl_RemoveSquads and dl_Lock fall to the default.
TTransactionMode DiscListRequestData::transactionMode(int kind) {
    switch (kind) {
        case dl_Load:
            return tm_readonly;
        case dl_Assign:
        case dl_TimingId:
        case dl_AssignFittingSquads:
            return tm_readwrite;
        default:
            return tm_None;
    }
}

TDiscListRequest::TDiscListRequest(DiscListRequestData inputs) : data(std::move(inputs)) {
    transactionMode = DiscListRequestData::transactionMode(data.kind);
}

}  // namespace plj::client
