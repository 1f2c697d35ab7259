/*
 * Performs the squad window's service calls on the worker. execute casts the request to
 * TSquadRequest, installs a TSquadResponse and runs the calls chosen by SquadRequestData's kind,
 * passing its force flags as booleans. Only Load and Create put results into the response.
 * Renumber walks the request's whole chain in one run.
 */
#include "client/teams/SquadCommands.h"

#include <algorithm>

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/CurrentCompetition.h"
#include "client/teams/TSquadRequest.h"
#include "client/teams/TSquadResponse.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/DisciplinSetupPortType.h"

namespace plj::client {

namespace {

using namespace plj::ws;

QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

// Shared by sk_Modify and sk_Renumber; the five force flags are passed in the positions
// modifySquad takes them.
void modify(DataAquisitionPortType& das, const SquadRequestData& r) {
    das.modifySquad(r.squadId, SquadInfoDataType{r.orderIndex, r.customName}, r.ageClassId,
                    r.teamIds, r.hasFlag(sff_ForceTeamReassignment),
                    r.hasFlag(sff_ForceAgeClassDisc), r.hasFlag(sff_ForceAgeClassTeam),
                    r.hasFlag(sff_ForceOrderIndex), r.hasFlag(sff_ForceRemoveAssignedResults));
}

}  // namespace

void SquadCommands::execute(HttpTransport* httprio, const TCommRequest* request,
                            std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const TSquadRequest&>(*request);
    // Built before the early return, so the caller always receives a TSquadResponse made from this
    // request.
    auto* answer = new TSquadResponse(req);
    response.reset(answer);
    if (curThread == nullptr)
        return;
    const SquadRequestData& r = req.data;
    const int event = getCompetitionId(true);
    switch (r.kind) {
        case sk_Load: {
            const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
            answer->squads = drs->getSquads(event, r.ageClassId, r.disciplineFilter);
            // Age classes and disciplines are fetched unfiltered, while the squads follow the
            // request's age class and discipline filter.
            answer->ageClasses = drs->getAgeClasses(event, std::nullopt);
            answer->disciplines = drs->getDisciplines(event, std::nullopt, 0);
            break;
        }
        case sk_Create: {
            const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
            const auto created =
                das->addSquad(event, SquadInfoDataType{r.orderIndex, r.customName}, r.ageClassId,
                              r.teamIds, r.hasFlag(sff_ForceTeamReassignment),
                              r.hasFlag(sff_ForceRemoveAssignedResults))
                    .Squad;
            // 0 when the reply carries no squad.
            answer->createdSquadId = created ? created->SquadID : 0;
            break;
        }
        case sk_Modify: {
            const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
            modify(*das, r);
            break;
        }
        case sk_Remove: {
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            cms->removeSquad(r.squadId, r.hasFlag(sff_ForceRemove),
                             r.hasFlag(sff_ForceRemoveScheduleItem));
            break;
        }
        // For each discipline the squads listed for it are checked: a squad is assigned only if
        // its age class equals the discipline's and it is in r.squadIds, with one call per squad.
        // For example, squad 7 of age class 3 that is listed under discipline 12 of age class 3 is
        // assigned; if listed under a discipline of age class 4, it is skipped.
        case sk_AssignToDisciplines: {
            const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
            const auto dss = GetDisciplinSetupPortType(false, url(DSS), httprio);
            for (const DisciplinType& d : drs->getDisciplines(event, std::nullopt, 0)) {
                for (const SquadType& s : drs->getSquads(event, 0, d.DisciplinID).Squads) {
                    // A squad without an age class counts as 0 and so matches only disciplines
                    // whose AgeClassID is 0.
                    const int ageClass = s.AgeClass ? s.AgeClass->AgeClassID : 0;
                    if (ageClass != d.AgeClassID || std::find(r.squadIds.begin(), r.squadIds.end(),
                                                              s.SquadID) == r.squadIds.end())
                        continue;
                    dss->assignSquadsToDisc(AssignmentType::ASSIGN, d.DisciplinID, {s.SquadID},
                                            false, false);
                }
            }
            break;
        }
        case sk_Renumber: {
            // The whole chain in this one run (and its one transaction).
            const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
            // Every link is cast to TSquadRequest, so the chain must hold only such requests.
            for (const TBatchObject* link = &req; link != nullptr; link = link->nextRequest())
                modify(*das, static_cast<const TSquadRequest*>(link)->data);
            break;
        }
        default:
            break;
    }
}

}  // namespace plj::client
