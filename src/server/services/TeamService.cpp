#include "server/services/TeamService.h"

#include <set>

#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/services/AthleteFilter.h"
#include "server/services/Lookup.h"
#include "server/services/ParticipantLookup.h"
#include "server/services/ParticipantRemoval.h"
#include "server/services/ParticipantWire.h"
#include "server/services/ServiceHost.h"
#include "server/services/SquadFaults.h"
#include "server/storage/ParticipationStore.h"
#include "server/storage/SquadStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

// The teams a discipline's list holds: the teams themselves in a team discipline, else the
// teams of the athletes in it.
std::set<int> teamsInList(Database& db, int competitionId, int disciplineId) {
    const DisciplinType d = Lookup(db).discipline(disciplineId);
    if (d.CompetitionID != competitionId)
        FaultCatalog::raise(FaultCatalog::DisciplineMissing, {QString::number(disciplineId)});
    return ParticipationStore(db).teamsIn(disciplineId,
                                          d.ResultTableType && d.ResultTableType->Team);
}

}  // namespace

void TeamService::install(ServiceHost& host) {
    // The team's event is its age class's (a team needs one).
    host.write<das::addTeam>([](CallContext& ctx, const std::optional<TeamInfoDataType>& info,
                                int ageClassId, int billingClubId) {
        Database& db = ctx.db();
        const AgeClassRow ageClass = Lookup(db).ageClass(ageClassId);
        TeamRow row;
        row.name = info ? info->Name.trimmed() : QString();
        if (row.name.isEmpty())
            FaultCatalog::raise(FaultCatalog::EmptyName);
        row.ageClassId = ageClassId;
        if (billingClubId != 0)
            row.billingClubId =
                ParticipantLookup(db).club(ageClass.competitionId, billingClubId).id;
        const TeamRow created = TeamStore(db).insert(ageClass.competitionId, row);
        return addTeamResponse{ParticipantWire(db, created.competitionId).team(created)};
    });

    // A null team info keeps the name and age class 0 the age class (the club window sets only
    // the billing club that way). Moving the team to another age class than its squad's asks
    // first (67); the team stays in its squad.
    host.write<das::modifyTeam>([](CallContext& ctx, int teamId,
                                   const std::optional<TeamInfoDataType>& info, int ageClassId,
                                   bool forceAgeClass, bool removeBillingClub, int billingClubId) {
        Database& db = ctx.db();
        TeamRow row = ParticipantLookup(db).team(teamId);
        if (info) {
            row.name = info->Name.trimmed();
            if (row.name.isEmpty())
                FaultCatalog::raise(FaultCatalog::EmptyName);
        }
        if (ageClassId != 0 && ageClassId != row.ageClassId) {
            Lookup(db).ageClass(row.competitionId, ageClassId);
            const auto squads = SquadStore(db).squadOfTeams(row.competitionId);
            if (auto it = squads.find(row.id); it != squads.end() && !forceAgeClass) {
                const int squadAgeClass = SquadStore(db).find(it->second)->ageClassId;
                if (squadAgeClass != 0 && squadAgeClass != ageClassId)
                    FaultCatalog::raise(SquadFaults::SquadOfOtherAgeClass);
            }
            row.ageClassId = ageClassId;
        }
        if (removeBillingClub)
            row.billingClubId = 0;
        else if (billingClubId != 0)
            row.billingClubId = ParticipantLookup(db).club(row.competitionId, billingClubId).id;
        TeamStore(db).update(row);
    });

    // One flag answers all three questions: members (46, removed with the team), results (47)
    // and places in discipline lists (48).
    host.write<cms::removeTeam>([](CallContext& ctx, int teamId, bool forceRemove) {
        Database& db = ctx.db();
        ParticipantRemoval removal(db, ctx.sessionId());
        const ParticipantRemoval::Team team = removal.team(ParticipantLookup(db).team(teamId));
        if (!forceRemove) {
            if (!team.members.empty())
                FaultCatalog::raise(SquadFaults::TeamHasMembers);
            if (!team.results.empty())
                FaultCatalog::raise(SquadFaults::TeamHasResults);
            if (!team.lists.empty())
                FaultCatalog::raise(SquadFaults::TeamInLists);
        }
        removal.remove(team);
    });

    // A discipline filter lists the teams not yet in that discipline's list.
    host.read<drs::getTeams>([](CallContext& ctx, int competitionId, int ageClassId,
                                const std::optional<StringSearchType>& name, int disciplineId) {
        Database& db = ctx.db();
        Lookup(db).competition(competitionId);
        if (ageClassId != 0)
            Lookup(db).ageClass(competitionId, ageClassId);
        std::set<int> excluded;
        if (disciplineId != 0)
            excluded = teamsInList(db, competitionId, disciplineId);
        ParticipantWire wire(db, competitionId);
        getTeamsResponse list;
        for (const TeamRow& row : TeamStore(db).all(competitionId)) {
            if ((ageClassId == 0 || row.ageClassId == ageClassId) &&
                AthleteFilter::nameMatches(name, row.name) && excluded.count(row.id) == 0)
                list.push_back(wire.team(row));
        }
        return list;
    });

    // By id, or (id 0) by the barcode number within the event.
    host.read<drs::getTeamInfo>([](CallContext& ctx, int teamId, int competitionId, int barcode) {
        Database& db = ctx.db();
        TeamRow row;
        if (teamId != 0) {
            row = ParticipantLookup(db).team(teamId);
        } else {
            Lookup(db).competition(competitionId);
            auto found = TeamStore(db).findByBarcode(competitionId, barcode);
            if (!found)
                FaultCatalog::raise(FaultCatalog::TeamMissing, {QString::number(barcode)});
            row = *found;
        }
        return getTeamInfoResponse{ParticipantWire(db, row.competitionId).team(row),
                                   Lookup::toWire(Lookup(db).competition(row.competitionId))};
    });
}

}  // namespace plj::server
