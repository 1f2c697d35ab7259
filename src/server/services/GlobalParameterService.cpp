/*
 * Installs three operations on the service host: setting, listing and removing the global
 * parameters of an event. Each first confirms through Lookup that the event exists, and raises
 * fault 203 when it does not. Setting checks every parameter before it stores any, so one bad
 * entry leaves the store as it was, and keys are stored trimmed. Removal refuses a parameter that
 * an aggregator of the event still names, unless it is forced.
 */
#include "server/services/GlobalParameterService.h"

#include <cmath>

#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/evaluation/ParameterText.h"
#include "server/services/Lookup.h"
#include "server/services/ServiceHost.h"
#include "server/storage/CupStore.h"
#include "server/storage/GlobalParameterStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

// Whether an aggregator of the event refers to the parameter (bare or as "$(name)"). The
// event's cup evaluations name the cup's parameters, not the event's.
bool inUse(Database& db, int competitionId, const QString& key) {
    CupStore cups(db);
    for (const AggregatorRow& row : AggregatorStore(db).all(competitionId)) {
        // A nonzero cup id marks an aggregator that belongs to a cup, so its parameters are never
        // compared with the event's key.
        if (cups.cupOfAggregator(row.id) != 0)
            continue;
        for (const QString& text : row.parameters) {
            const ParameterText p = ParameterText::parse(text);
            // Only the GlobalName form counts, and the name must equal the trimmed key exactly,
            // with letter case as written.
            if (p.form() == ParameterText::Form::GlobalName && p.name() == key)
                return true;
        }
    }
    return false;
}

}  // namespace

void GlobalParameterService::install(ServiceHost& host) {
    // All parameters are checked before any is stored.
    host.write<cms::setGlobalParameter>(
        [](CallContext& ctx, int competitionId, const GlobalParametersInfoTypes& parameters) {
            Lookup(ctx.db()).competition(competitionId);
            for (const GlobalParametersInfoType& p : parameters) {
                // A rejected name or value raises at once, so nothing of the list reaches the
                // store.
                if (!ParameterText::isValidName(p.Key))
                    FaultCatalog::raise(FaultCatalog::InvalidParameterName, {p.Key});
                // NaN and infinite values are refused; the fault names the trimmed key.
                if (!std::isfinite(p.Value))
                    FaultCatalog::raise(FaultCatalog::InvalidParameterValue, {p.Key.trimmed()});
            }
            GlobalParameterStore store(ctx.db());
            // Keys are trimmed here as well, so " a" and "a" name the same parameter; a key given
            // twice in one list is set twice, in list order.
            for (const GlobalParametersInfoType& p : parameters)
                store.set(competitionId, p.Key.trimmed(), p.Value);
        });
    host.read<drs::getGlobalParameters>([](CallContext& ctx, int competitionId) {
        Lookup(ctx.db()).competition(competitionId);
        getGlobalParametersResponse list;
        // Entries come back in the order the store returns them, with the keys as they were
        // stored, already trimmed.
        for (const auto& [key, value] : GlobalParameterStore(ctx.db()).all(competitionId)) {
            GlobalParametersType p;
            p.Key = key;
            p.Value = value;
            list.push_back(std::move(p));
        }
        return list;
    });
    // A forced removal leaves the aggregators' references as they are: they stay visible and
    // can be pointed at another parameter.
    host.write<cms::removeGlobalParameter>(
        [](CallContext& ctx, int competitionId, const QString& key, bool force) {
            Lookup(ctx.db()).competition(competitionId);
            const QString name = key.trimmed();
            GlobalParameterStore store(ctx.db());
            // The lookup uses the trimmed name, matching how setGlobalParameter stored it.
            if (!store.find(competitionId, name))
                FaultCatalog::raise(FaultCatalog::ParameterMissing, {name});
            // With force set, the inUse scan is skipped entirely.
            if (!force && inUse(ctx.db(), competitionId, name))
                FaultCatalog::raise(FaultCatalog::ParameterInUse, {name});
            store.remove(competitionId, name);
        });
}

}  // namespace plj::server
