#include "server/services/ClubService.h"

#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/services/Lookup.h"
#include "server/services/ParticipantWire.h"
#include "server/services/ServiceHost.h"

namespace plj::server {

using namespace plj::ws;

void ClubService::install(ServiceHost& host) {
    host.write<das::addClub>(
        [](CallContext& ctx, int competitionId, const std::optional<ClubInfoDataType>& info) {
            Lookup(ctx.db()).competition(competitionId);
            ClubRow row;
            if (info) {
                row.name = info->Name.trimmed();
                row.comment = info->Comment;
                row.billingAddress = info->BillingAddress;
            }
            if (row.name.isEmpty())
                FaultCatalog::raise(FaultCatalog::EmptyName);
            return addClubResponse{
                ParticipantWire::club(ClubStore(ctx.db()).insert(competitionId, row))};
        });
    host.read<drs::getClubs>([](CallContext& ctx, int competitionId) {
        Lookup(ctx.db()).competition(competitionId);
        getClubsResponse list;
        for (const ClubRow& row : ClubStore(ctx.db()).all(competitionId))
            list.push_back(ParticipantWire::club(row));
        return list;
    });
}

}  // namespace plj::server
