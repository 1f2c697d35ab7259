#pragma once

namespace plj::server {

class ServiceHost;

// beginTransaction, commitTransaction, rollbackTransaction.
class TransactionService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
