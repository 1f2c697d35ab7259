#pragma once

namespace plj::client {

// How a request is bracketed in a backend transaction.
enum TTransactionMode { tm_None, tm_readonly, tm_readwrite };

}  // namespace plj::client
