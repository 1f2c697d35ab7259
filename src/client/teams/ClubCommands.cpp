/*
 * Carries out the club window's requests on the command thread: execute builds the response from
 * the request and then makes the one service call, or loop of calls, that the request kind
 * selects. Loading reads the clubs and their billing for the current competition. The other kinds
 * fill nothing into the response.
 */
#include "client/teams/ClubCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/CurrentCompetition.h"
#include "client/teams/TClubRequest.h"
#include "client/teams/TClubResponse.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

namespace {

using namespace plj::ws;

QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

// Only the name, comment and billing address are sent to the service; all other fields stay at
// their defaults.
ClubInfoDataType clubInfo(const ClubRequestData& r) {
    ClubInfoDataType info;
    info.Name = r.name;
    info.Comment = r.comment;
    info.BillingAddress = r.billingAddress;
    return info;
}

}  // namespace

void ClubCommands::execute(HttpTransport* httprio, const TCommRequest* request,
                           std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const TClubRequest&>(*request);
    auto* answer = new TClubResponse(req);
    response.reset(answer);
    // Without a thread, the response holds only what its constructor took from the request.
    if (curThread == nullptr)
        return;
    const ClubRequestData& r = req.data;
    switch (r.kind) {
        case ck_Load: {
            const int event = getCompetitionId(true);
            const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
            answer->clubs = drs->getClubs(event);
            answer->billing = drs->getClubBilling(event);
            break;
        }
        case ck_Create: {
            const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
            das->addClub(getCompetitionId(true), clubInfo(r));
            break;
        }
        case ck_Modify: {
            const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
            das->modifyClub(r.clubId, clubInfo(r));
            break;
        }
        case ck_Remove: {
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            // The request's two force flags are passed through exactly as they are set.
            cms->removeClub(r.clubId, r.hasFlag(cff_ForceRemoveAthlete),
                            r.hasFlag(cff_ForceRemoveBilling));
            break;
        }
        case ck_AssignAthletes: {
            const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
            // Makes one modify call per id, each passing r.clubId as the club; the ids are not
            // checked here.
            for (int athleteId : r.ids) {
                das->modifyAthlete(athleteId, std::nullopt, false, 0, false, false, false, false,
                                   false, false, r.clubId);
            }
            break;
        }
        case ck_AssignTeams: {
            const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
            for (int teamId : r.ids)
                das->modifyTeam(teamId, std::nullopt, 0, false, false, r.clubId);
            break;
        }
        // Any other kind makes no call.
        default:
            break;
    }
}

}  // namespace plj::client
