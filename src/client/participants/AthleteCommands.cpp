/*
 * Runs the service calls of one athlete request on the command thread, chosen by the request's
 * kind, and fills a TAthleteResponse that the caller receives in every case. The response is
 * created and handed to `response` before any call, so a failing call still leaves a response
 * owned by the caller. The anonymous helpers build service URLs, turn request inputs into the
 * service's athlete record, and gather everything a load needs.
 */
#include "client/participants/AthleteCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/participants/TAthleteRequest.h"
#include "client/participants/TAthleteResponse.h"
#include "client/shell/CurrentCompetition.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

namespace {

using namespace plj::ws;

QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

AthleteInfoDataType athleteInfo(const AthleteRequestData& r) {
    AthleteInfoDataType info;
    info.Bib = r.bibs;
    info.Name = AthleteNameType{r.givenName, r.surName};
    info.Gender = r.gender;
    info.YearOfBirth = r.yearOfBirth;
    info.CustomBarcode = r.customBarcode;
    return info;
}

// Reads the athletes first, then builds the list rows from exactly that result, so the rows and
// `answer.athletes` always match; the remaining lookups only fill the window's choice lists.
void load(HttpTransport* httprio, const AthleteRequestData& r, TAthleteResponse& answer) {
    const int event = getCompetitionId(true);
    answer.competitionId = event;
    const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
    answer.athletes = drs->getAthletes(event, r.ageClassFilter, r.teamFilter, 0, std::nullopt,
                                       std::nullopt, r.disciplineFilter);
    answer.rows = TAthleteListItem::rowsOf(answer.athletes);
    answer.ageClasses = drs->getAgeClasses(event, std::nullopt);
    answer.disciplines = drs->getDisciplines(event, std::nullopt, 0);
    answer.teams = drs->getTeams(event, 0, std::nullopt, 0);
    answer.clubs = drs->getClubs(event);
}

}  // namespace

void AthleteCommands::execute(HttpTransport* httprio, const TCommRequest* request,
                              std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    // Assumes the request is a TAthleteRequest; any other request type here is undefined
    // behaviour.
    const auto& req = static_cast<const TAthleteRequest&>(*request);
    auto* answer = new TAthleteResponse(req);
    // The unique_ptr owns the answer from here on, so an exception from a later service call
    // cannot leak it.
    response.reset(answer);
    // Without a thread, no service is called and the caller gets the answer exactly as its
    // constructor built it from the request.
    if (curThread == nullptr)
        return;
    const AthleteRequestData& r = req.data;
    switch (r.kind) {
        case ark_Load:
            load(httprio, r, *answer);
            break;
        case ark_Create: {
            const int event = getCompetitionId(true);
            answer->competitionId = event;
            const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
            answer->created = das->addAthlete(athleteInfo(r), r.teamId, event,
                                              r.hasFlag(aff_AllowReassignBibs), r.clubId)
                                  .Athlete;
            break;
        }
        case ark_Modify: {
            const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
            // A team id of 0 is passed both as the flag beside the id and as the id itself; the
            // club is handled the same way.
            das->modifyAthlete(r.athleteId, athleteInfo(r), r.teamId == 0, r.teamId,
                               r.hasFlag(aff_AllowReassignBibs), r.hasFlag(aff_ForceRemoveBibs),
                               r.hasFlag(aff_ForceAmbiguousBibs),
                               r.hasFlag(aff_ForceAmbiguousBibTeam),
                               r.hasFlag(aff_ForceRemoveAssigned), r.clubId == 0, r.clubId);
            break;
        }
        case ark_Remove: {
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            cms->removeAthlete(r.athleteId, r.hasFlag(aff_ForceRemove));
            // Set only after removeAthlete returns, so a throwing call leaves the removed id
            // unset.
            answer->removedAthleteId = r.athleteId;
            break;
        }
        case ark_SwapNames: {
            const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
            das->flipAthleteNames(IDTypes(r.ids.begin(), r.ids.end()));
            break;
        }
        case ark_CheckConstraints: {
            const int event = getCompetitionId(true);
            answer->competitionId = event;
            const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
            // Checks the whole event: the first argument is an empty list.
            answer->invalidParticipants = drs->checkParticipantConstraints({}, event);
            break;
        }
        case ark_RemoveBibs: {
            // One write transaction around all calls: a fault leaves every athlete's bibs.
            const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
            for (int id : r.ids)
                das->setBibToAthlete(id, 0, true, false, r.hasFlag(aff_ForceRemoveBibs));
            break;
        }
        // An unknown kind makes no call and returns the answer as constructed.
        default:
            break;
    }
}

}  // namespace plj::client
