#include "server/services/CompetitionService.h"

#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/services/ServiceHost.h"
#include "server/storage/CompetitionStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

CompetitionType toWire(const CompetitionRow& row) {
    CompetitionType c;
    c.Name = row.name;
    c.Date = row.date;
    c.ID = row.id;
    return c;
}

CompetitionRow requireCompetition(CompetitionStore& store, int id) {
    auto row = store.find(id);
    if (!row) FaultCatalog::raise(FaultCatalog::CompetitionMissing, {QString::number(id)});
    return *row;
}

void checkName(CompetitionStore& store, const QString& name, int self) {
    if (name.trimmed().isEmpty()) FaultCatalog::raise(FaultCatalog::EmptyName);
    const int existing = store.idByName(name);
    if (existing != 0 && existing != self) FaultCatalog::raise(FaultCatalog::NameExists, {name.trimmed()});
}

}  // namespace

void CompetitionService::install(ServiceHost& host) {
    host.read<drs::getCompetitions>([](CallContext& ctx) {
        getCompetitionsResponse list;
        for (const auto& row : CompetitionStore(ctx.db()).all()) list.push_back(toWire(row));
        return list;
    });
    host.write<cms::createCompetition>([](CallContext& ctx, const std::optional<CompetitionInfoType>& info) {
        CompetitionStore store(ctx.db());
        const CompetitionInfoType given = info.value_or(CompetitionInfoType{});
        checkName(store, given.Name, 0);
        return createCompetitionResponse{toWire(store.insert(given.Name.trimmed(), given.Date))};
    });
    host.write<cms::modifyCompetition>(
        [](CallContext& ctx, int competitionId, const std::optional<CompetitionInfoType>& info) {
            CompetitionStore store(ctx.db());
            requireCompetition(store, competitionId);
            if (!info) return;
            checkName(store, info->Name, competitionId);
            store.update(competitionId, info->Name.trimmed(), info->Date);
        });
    host.write<cms::removeCompetition>([](CallContext& ctx, int competitionId) {
        CompetitionStore store(ctx.db());
        requireCompetition(store, competitionId);
        store.remove(competitionId);
    });
    host.write<cms::setBillingPrice>([](CallContext& ctx, int competitionId, double price) {
        CompetitionStore store(ctx.db());
        requireCompetition(store, competitionId);
        store.setBillingPrice(competitionId, price);
    });
    host.read<drs::getBillingPrice>([](CallContext& ctx, int competitionId, PriceType) {
        CompetitionStore store(ctx.db());
        return getBillingPriceResponse{float(requireCompetition(store, competitionId).billingPrice)};
    });
}

}  // namespace plj::server
