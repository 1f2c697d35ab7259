/*
 * Performs the service calls of the automatic squad creation on the worker. A Load request fetches
 * age classes, teams and squads into the response. Any other kind applies a proposal: fills modify
 * existing squads with their team lists, then newSquads are added with order index 0, no name and
 * all force flags off.
 */
#include "client/teams/SquadCreateCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/CurrentCompetition.h"
#include "client/teams/TSquadCreateRequest.h"
#include "client/teams/TSquadCreateResponse.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

using namespace plj::ws;

void SquadCreateCommands::execute(HttpTransport* httprio, const TCommRequest* request,
                                  std::unique_ptr<TCommResponse>& response,
                                  TSoapThread* curThread) {
    const auto& r = static_cast<const TSquadCreateRequest&>(*request);
    auto* answer = new TSquadCreateResponse;
    answer->kind = r.kind;
    response.reset(answer);
    if (curThread == nullptr)
        return;
    const int event = getCompetitionId(true);
    auto& holder = TCompetitionUrlHolder::instance();
    // Load fetches and returns; no data is changed.
    if (r.kind == TSquadCreateRequest::Load) {
        const auto drs = GetDataRetrievalPortType(false, holder.getFullUrl(DRS), httprio);
        answer->ageClasses = drs->getAgeClasses(event, std::nullopt);
        answer->teams = drs->getTeams(event, 0, std::nullopt, 0);
        answer->squads = drs->getSquads(event, 0, 0).Squads;
        return;
    }
    const auto das = GetDataAquisitionPortType(false, holder.getFullUrl(DAS), httprio);
    // Fills run before the new squads are added; no force flag is set, and the squad info is left
    // out.
    for (const TSquadCreateRequest::Squad& s : r.fills)
        das->modifySquad(s.squadId, std::nullopt, s.ageClassId, s.teamIds, false, false, false,
                         false, false);
    // Each new squad gets order index 0 and an empty name, which SquadPreview::rowTexts shows as
    // "Neu".
    for (const TSquadCreateRequest::Squad& s : r.newSquads)
        das->addSquad(event, SquadInfoDataType{0, QString()}, s.ageClassId, s.teamIds, false,
                      false);
}

}  // namespace plj::client
