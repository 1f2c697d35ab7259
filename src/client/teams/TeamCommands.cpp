/*
 * Carries out a team-window request against the web services on the command thread. execute always
 * creates the TTeamResponse first and then, when a thread is given, dispatches on the request
 * kind. A load reads the event's teams, filtered by age class and discipline, along with age
 * classes, clubs, disciplines and two UI infos per team. Create, modify and athlete assignment
 * call the acquisition service, create and modify also write the coach through the management
 * service, and remove calls the management service. Flags in the request select the forced
 * variants of these calls.
 */
#include "client/teams/TeamCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/CurrentCompetition.h"
#include "client/teams/TTeamRequest.h"
#include "client/teams/TTeamResponse.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

namespace {

using namespace plj::ws;

QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

void load(HttpTransport* httprio, const TeamRequestData& r, TTeamResponse& answer) {
    const int event = getCompetitionId(true);
    // Records which event was read, along with the loaded lists.
    answer.competitionId = event;
    const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
    answer.teams = drs->getTeams(event, r.ageClassId, std::nullopt, r.disciplineFilter);
    answer.ageClasses = drs->getAgeClasses(event, std::nullopt);
    answer.clubs = drs->getClubs(event);
    answer.disciplines = drs->getDisciplines(event, std::nullopt, 0);
    // Two keys per team, so teams 7 and 9 give four keys; with no teams the call is skipped and
    // uiInfos keeps its default value.
    std::vector<UiInfoKey> keys;
    for (const TeamType& t : answer.teams) {
        keys.push_back({TeamCommands::kResponsiblePersonKey, t.TeamID});
        keys.push_back({TeamCommands::kCoachKey, t.TeamID});
    }
    if (!keys.empty())
        answer.uiInfos = drs->getUiInfos(keys);
}

}  // namespace

void TeamCommands::execute(HttpTransport* httprio, const TCommRequest* request,
                           std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const TTeamRequest&>(*request);
    auto* answer = new TTeamResponse(req);
    response.reset(answer);
    // With no thread, the answer goes back without any service results and carries only the
    // request's inputs.
    if (curThread == nullptr)
        return;
    const TeamRequestData& r = req.data;
    switch (r.kind) {
        case tk_Load:
            load(httprio, r, *answer);
            break;
        case tk_Create: {
            const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
            const auto created =
                das->addTeam(TeamInfoDataType{r.name}, r.ageClassId, r.billingClubId).Team;
            // A reply without a team leaves the id at 0.
            answer->teamId = created ? created->TeamID : 0;
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            cms->setUiInfo(kCoachKey, r.coach, answer->teamId, false);
            break;
        }
        case tk_Modify: {
            const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
            das->modifyTeam(r.teamId, TeamInfoDataType{r.name}, r.ageClassId,
                            r.hasFlag(tff_ForceAgeClass), r.billingClubId == 0, r.billingClubId);
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            cms->setUiInfo(kCoachKey, r.coach, r.teamId, false);
            break;
        }
        case tk_Remove: {
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            cms->removeTeam(r.teamId, r.hasFlag(tff_ForceRemove));
            break;
        }
        case tk_AssignAthletes: {
            const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
            // Makes one service call per athlete, in list order; if a call throws, the athletes
            // before it have already been changed.
            for (int athleteId : r.ids) {
                das->modifyAthlete(athleteId, std::nullopt, r.teamId == 0, r.teamId, false, false,
                                   false, r.hasFlag(tff_ForceAmbiguousBibTeam),
                                   r.hasFlag(tff_ForceRemoveAssignedResults), false, 0);
            }
            break;
        }
        // An unknown kind makes no service call.
        default:
            break;
    }
}

}  // namespace plj::client
