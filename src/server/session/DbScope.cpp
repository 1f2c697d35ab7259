#include "server/session/DbScope.h"

#include "server/services/FaultCatalog.h"
#include "server/session/CallContext.h"
#include "server/storage/ConnectionPool.h"
#include "server/storage/DatabaseError.h"

namespace plj::server {

DbScope::DbScope(CallContext& context, Access access) : context_(context) {
    if (const auto& txn = context.transaction()) {
        if (access == Access::Write && txn->readOnly) FaultCatalog::raise(FaultCatalog::ReadOnlyTransaction);
        txn->db->exec("SAVEPOINT call");
        context.setDb(txn->db.get());
        return;
    }
    own_ = context.pool().acquire();
    own_->exec(access == Access::Write ? "BEGIN IMMEDIATE" : "BEGIN");
    context.setDb(own_.get());
}

void DbScope::commit() {
    if (const auto& txn = context_.transaction()) {
        txn->db->exec("RELEASE call");
    } else {
        own_->exec("COMMIT");
        context_.pool().release(std::move(own_));
    }
    done_ = true;
}

DbScope::~DbScope() {
    context_.setDb(nullptr);
    if (done_) return;
    try {
        if (const auto& txn = context_.transaction()) {
            txn->db->exec("ROLLBACK TO call; RELEASE call");
        } else if (own_) {
            if (!own_->isIdle()) own_->exec("ROLLBACK");
            context_.pool().release(std::move(own_));
        }
    } catch (const DatabaseError&) {
        // The connection is in an unknown state: own_ is dropped (closed) below.
    }
}

}  // namespace plj::server
