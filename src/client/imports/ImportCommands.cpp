/*
 * Carries a TImportRequest into the current event over three services. Existing age classes, teams
 * and clubs are fetched once up front. Each wanted entry is matched by exact name or created, and
 * its id is stored at the same position it has in the request, so the request's indices look up
 * ids in ageClassIds, clubIds and teamIds. Athletes come last because they need the team and club
 * ids.
 */
#include "client/imports/ImportCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/imports/TImportRequest.h"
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

// An index that is negative or past the end resolves to 0; for example, index 3 in a list of three
// ids gives 0.
int resolved(const QList<int>& ids, int index) {
    return index >= 0 && index < ids.size() ? ids[index] : 0;
}

}  // namespace

void ImportCommands::execute(HttpTransport* httprio, const TCommRequest* request,
                             std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const TImportRequest&>(*request);
    // A plain response is set before the thread check, so with a null thread it is returned
    // without any service being called.
    response = std::make_unique<TCommResponse>();
    if (curThread == nullptr)
        return;
    const int event = getCompetitionId(true);
    const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
    const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
    const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
    const getAgeClassesResponse ageClasses = drs->getAgeClasses(event, std::nullopt);
    const getTeamsResponse teams = drs->getTeams(event, 0, std::nullopt, 0);
    const getClubsResponse clubs = drs->getClubs(event);

    QList<int> ageClassIds;
    for (const AgeClassInfoType& wanted : req.ageClasses()) {
        int id = 0;
        for (const AgeClassType& existing : ageClasses) {
            if (existing.Name == wanted.Name) {
                id = existing.AgeClassID;
                break;
            }
        }
        if (id == 0) {
            const createAgeClassResponse created = cms->createAgeClass(wanted, event);
            // A create call that returns no age class leaves 0 at this position, so teams that
            // reference it resolve to age class 0.
            id = created.AgeClass ? created.AgeClass->AgeClassID : 0;
        }
        ageClassIds.append(id);
    }

    QList<int> clubIds;
    for (const ClubInfoDataType& wanted : req.clubs()) {
        int id = 0;
        for (const ClubType& existing : clubs) {
            if (existing.Name == wanted.Name) {
                id = existing.ClubId;
                break;
            }
        }
        if (id == 0) {
            const addClubResponse created = das->addClub(event, wanted);
            id = created.Club ? created.Club->ClubId : 0;
        }
        clubIds.append(id);
    }

    QList<int> teamIds;
    for (const TImportRequest::Team& wanted : req.teams()) {
        const int ageClassId = resolved(ageClassIds, wanted.ageClassIndex);
        int id = 0;
        for (const TeamType& existing : teams) {
            const int existingAgeClass = existing.AgeClass ? existing.AgeClass->AgeClassID : 0;
            // A team matches only when both the name and the age class agree; an existing team
            // without an age class counts as age class 0.
            if (existing.Name == wanted.info.Name && existingAgeClass == ageClassId) {
                id = existing.TeamID;
                break;
            }
        }
        // Teams with a negative age class index are never created; they get the id of an existing
        // team with age class 0, or 0.
        if (id == 0 && wanted.ageClassIndex >= 0) {
            const addTeamResponse created = das->addTeam(wanted.info, ageClassId, 0);
            id = created.Team ? created.Team->TeamID : 0;
        }
        teamIds.append(id);
    }

    // Each athlete is added with its resolved ids, which are 0 where the index or the created
    // entry was missing.
    for (const TImportRequest::Athlete& athlete : req.athletes()) {
        das->addAthlete(athlete.info, resolved(teamIds, athlete.teamIndex), event, false,
                        resolved(clubIds, athlete.clubIndex));
    }
}

}  // namespace plj::client
