/*
 * Adapts typed service handlers to the SOAP dispatcher. Each registered lambda fetches the
 * CallContext of the ServerCall, points it at that call, and runs the handler inside guarded so
 * that database errors leave as faults. read and write also open a DbScope with their access mode
 * and commit once the handler has returned. raw leaves the storage scope to the handler.
 */
#pragma once

#include <type_traits>

#include "protocol/SoapDispatcher.h"
#include "server/services/FaultCatalog.h"
#include "server/session/CallContext.h"
#include "server/session/DbScope.h"
#include "server/storage/DatabaseError.h"

namespace plj::server {

// Registers service handlers on the dispatcher. A handler is
//   Result handler(CallContext&, const Args&...)
// and runs inside a DbScope of the given access; storage failures become faults.
class ServiceHost {
public:
    explicit ServiceHost(plj::ws::SoapDispatcher& dispatcher) : dispatcher_(dispatcher) {}

    template <class Op, class F>
    void read(F handler) {
        add<Op>(Access::Read, std::move(handler));
    }
    template <class Op, class F>
    void write(F handler) {
        add<Op>(Access::Write, std::move(handler));
    }
    // A handler that manages the storage itself (the transaction operations).
    template <class Op, class F>
    void raw(F handler) {
        dispatcher_.on<Op>(
            [handler = std::move(handler)](plj::ws::ServerCall& call, const auto&... args) {
                CallContext& context = call.context<CallContext>();
                context.setCall(&call);
                return guarded([&] { return handler(context, args...); });
            });
    }

    // Runs f, turning storage failures into faults.
    template <class F>
    static auto guarded(F&& f) -> decltype(f()) {
        // Database errors of kind Busy become ServerBusy and every other kind becomes
        // StorageFailure; faults and other exceptions pass through untouched.
        try {
            return f();
        } catch (const DatabaseError& e) {
            if (e.kind() == DatabaseError::Kind::Busy)
                FaultCatalog::raise(FaultCatalog::ServerBusy, {e.message()});
            FaultCatalog::raise(FaultCatalog::StorageFailure, {e.message()});
        }
    }

private:
    template <class Op, class F>
    void add(Access access, F handler) {
        dispatcher_.on<Op>(
            [access, handler = std::move(handler)](plj::ws::ServerCall& call, const auto&... args) {
                CallContext& context = call.context<CallContext>();
                context.setCall(&call);
                return guarded([&] {
                    // The scope is opened inside guarded, so errors raised while opening or
                    // committing it are turned into faults as well.
                    DbScope scope(context, access);
                    // A void result cannot be held in a variable, so the two cases are split at
                    // compile time. In both, commit is reached only after the handler returns
                    // without throwing.
                    if constexpr (std::is_void_v<typename Op::Result>) {
                        handler(context, args...);
                        scope.commit();
                    } else {
                        typename Op::Result result = handler(context, args...);
                        scope.commit();
                        return result;
                    }
                });
            });
    }

    plj::ws::SoapDispatcher& dispatcher_;
};

}  // namespace plj::server
