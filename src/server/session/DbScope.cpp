#include "server/session/DbScope.h"

#include "server/services/FaultCatalog.h"
#include "server/session/CallContext.h"
#include "server/session/TransactionRegistry.h"
#include "server/storage/ConnectionPool.h"
#include "server/storage/DatabaseError.h"

namespace plj::server {

DbScope::DbScope(CallContext& context, Access access) : context_(context) {
    if (const auto& txn = context.transaction()) {
        if (access == Access::Write && txn->readOnly)
            FaultCatalog::raise(FaultCatalog::ReadOnlyTransaction);
        try {
            txn->db->exec("SAVEPOINT call");
        } catch (const DatabaseError&) {
            dropLostTransaction();
            throw;
        }
        context.setDb(txn->db.get());
        return;
    }
    own_ = context.pool().begin(access == Access::Write ? TxMode::Write : TxMode::Read);
    context.setDb(own_.get());
}

void DbScope::commit() {
    if (const auto& txn = context_.transaction()) {
        txn->db->exec("RELEASE call");
    } else {
        own_->commit();
        context_.pool().release(std::move(own_));
    }
    done_ = true;
}

void DbScope::dropLostTransaction() {
    const auto& txn = context_.transaction();
    // A transaction whose connection is gone is gone too: its calls then answer that it
    // does not exist, and its writer lock is free again.
    if (txn && txn->db && txn->db->isBroken())
        context_.transactions().finish(txn, false);
}

DbScope::~DbScope() {
    context_.setDb(nullptr);
    if (done_)
        return;
    try {
        if (const auto& txn = context_.transaction()) {
            if (!txn->db->isBroken())
                txn->db->exec("ROLLBACK TO call; RELEASE call");
            dropLostTransaction();
        } else if (own_) {
            own_->rollback();
            context_.pool().release(std::move(own_));
        }
    } catch (const DatabaseError&) {
        // The connection is in an unknown state: own_ is dropped (closed) below.
        try {
            dropLostTransaction();
        } catch (const DatabaseError&) {
        }
    }
}

}  // namespace plj::server
