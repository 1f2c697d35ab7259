/*
 * Registers the event handlers on the host: listing, creating, changing and removing events, and
 * setting and reading the billing price. Each handler works through CompetitionStore, uses Lookup
 * to check the event id or convert a row to its wire form, and create and modify share checkName
 * for the name rules.
 */
#include "server/services/CompetitionService.h"

#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/services/Lookup.h"
#include "server/services/ServiceHost.h"
#include "server/storage/CompetitionStore.h"

namespace plj::server {

using namespace plj::ws;

// self is the id of the event being renamed and 0 on create, so renaming event 4 to its current
// name finds 4 and passes, while a name held by event 7 is refused.
void CompetitionService::checkName(CompetitionStore& store, const QString& name, int self) {
    if (name.trimmed().isEmpty())
        FaultCatalog::raise(FaultCatalog::EmptyName);
    const int existing = store.idByName(name);
    if (existing != 0 && existing != self)
        FaultCatalog::raise(FaultCatalog::NameExists, {name.trimmed()});
}

void CompetitionService::install(ServiceHost& host) {
    host.read<drs::getCompetitions>([](CallContext& ctx) {
        getCompetitionsResponse list;
        for (const auto& row : CompetitionStore(ctx.db()).all())
            list.push_back(Lookup::toWire(row));
        return list;
    });
    host.write<cms::createCompetition>(
        [](CallContext& ctx, const std::optional<CompetitionInfoType>& info) {
            CompetitionStore store(ctx.db());
            // An absent info becomes a default one, whose empty name is then refused by checkName.
            const CompetitionInfoType given = info.value_or(CompetitionInfoType{});
            checkName(store, given.Name, 0);
            // The name is stored trimmed.
            return createCompetitionResponse{
                Lookup::toWire(store.insert(given.Name.trimmed(), given.Date))};
        });
    host.write<cms::modifyCompetition>(
        [](CallContext& ctx, int competitionId, const std::optional<CompetitionInfoType>& info) {
            CompetitionStore store(ctx.db());
            // The existence check runs before the absent info case, so an unknown id is refused
            // even when nothing would change.
            Lookup(ctx.db()).competition(competitionId);
            if (!info)
                return;
            checkName(store, info->Name, competitionId);
            store.update(competitionId, info->Name.trimmed(), info->Date);
        });
    host.write<cms::removeCompetition>([](CallContext& ctx, int competitionId) {
        CompetitionStore store(ctx.db());
        Lookup(ctx.db()).competition(competitionId);
        store.remove(competitionId);
    });
    host.write<cms::setBillingPrice>([](CallContext& ctx, int competitionId, double price) {
        CompetitionStore store(ctx.db());
        Lookup(ctx.db()).competition(competitionId);
        store.setBillingPrice(competitionId, price);
    });
    // The price type argument is not used, and the stored price is narrowed to float for the
    // response.
    host.read<drs::getBillingPrice>([](CallContext& ctx, int competitionId, PriceType) {
        CompetitionStore store(ctx.db());
        return getBillingPriceResponse{
            float(Lookup(ctx.db()).competition(competitionId).billingPrice)};
    });
}

}  // namespace plj::server
