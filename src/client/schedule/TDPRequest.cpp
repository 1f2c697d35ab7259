/*
 * Builds a place request and takes its transaction mode from the request's kind.
 */
#include "client/schedule/TDPRequest.h"

namespace plj::client {

TDPRequest::TDPRequest(PlaceRequestData inputs) : data(std::move(inputs)) {
    transactionMode = PlaceRequestData::transactionMode(data.kind);
}

}  // namespace plj::client
