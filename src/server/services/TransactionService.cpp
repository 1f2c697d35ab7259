/*
 * Registers beginTransaction, commitTransaction and rollbackTransaction on the context's
 * transaction registry for the calling session. Begin announces the new id; commit and rollback
 * announce the end and then finish the context's transaction with true or false.
 */
#include "server/services/TransactionService.h"

#include "protocol/CompetitionManagementPortType.h"
#include "server/services/ServiceHost.h"
#include "server/session/TransactionRegistry.h"

namespace plj::server {

using namespace plj::ws;

void TransactionService::install(ServiceHost& host) {
    host.raw<cms::beginTransaction>([](CallContext& ctx, bool readonly) {
        const auto txn = ctx.transactions().begin(ctx.sessionId(), readonly);
        ctx.announceTransaction(txn->id);
    });
    host.raw<cms::commitTransaction>([](CallContext& ctx) {
        const auto& txn = ctx.transaction();
        // Commit needs an open transaction, unlike rollback below.
        if (!txn)
            FaultCatalog::raise(FaultCatalog::NoTransaction);
        // The end is announced before the registry finishes the transaction.
        ctx.announceTransactionEnd();
        ctx.transactions().finish(txn, true);
    });
    // Without an open transaction this succeeds: the client sends it after every failure.
    host.raw<cms::rollbackTransaction>([](CallContext& ctx) {
        // The end is announced even when no transaction is open.
        ctx.announceTransactionEnd();
        if (const auto& txn = ctx.transaction())
            ctx.transactions().finish(txn, false);
    });
}

}  // namespace plj::server
