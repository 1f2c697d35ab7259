#include "server/services/SquadService.h"

#include <algorithm>
#include <set>

#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/services/ListSync.h"
#include "server/services/Lookup.h"
#include "server/services/ParticipantLookup.h"
#include "server/services/ParticipantWire.h"
#include "server/services/PlaceFaults.h"
#include "server/services/ServiceHost.h"
#include "server/services/SquadFaults.h"
#include "server/storage/ListPlanStore.h"
#include "server/storage/ScheduleStore.h"
#include "server/storage/SquadStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

SquadRow squadOf(Database& db, int squadId) {
    auto row = SquadStore(db).find(squadId);
    if (!row)
        FaultCatalog::raise(SquadFaults::SquadMissing, {QString::number(squadId)});
    return *row;
}

// The teams as the squad will hold them: each of the event, each once (the first place
// counts). A team in another squad moves only when forced (61).
std::vector<TeamRow> teamsFor(Database& db, int competitionId, int squadId,
                              const std::vector<int>& ids, bool forceReassignment) {
    std::vector<TeamRow> teams;
    std::set<int> seen;
    const auto squads = SquadStore(db).squadOfTeams(competitionId);
    for (int id : ids) {
        if (!seen.insert(id).second)
            continue;
        teams.push_back(ParticipantLookup(db).team(competitionId, id));
        auto it = squads.find(id);
        if (it != squads.end() && it->second != squadId && !forceReassignment)
            FaultCatalog::raise(SquadFaults::TeamInOtherSquad);
    }
    return teams;
}

std::vector<int> idsOf(const std::vector<TeamRow>& teams) {
    std::vector<int> ids;
    for (const TeamRow& t : teams)
        ids.push_back(t.id);
    return ids;
}

}  // namespace

SquadType SquadService::toWire(const SquadRow& row, ParticipantWire& wire, Database& db) {
    SquadType s;
    s.OrderIndex = row.orderIndex;
    s.CustomName = row.customName;
    if (row.ageClassId != 0)
        s.AgeClass = Lookup(db).ageClass(row.ageClassId).ageClass;
    for (int teamId : row.teamIds) {
        if (auto team = wire.team(teamId))
            s.AssignedTeams.push_back(*team);
    }
    s.SquadID = row.id;
    return s;
}

void SquadService::install(ServiceHost& host) {
    host.write<das::addSquad>([](CallContext& ctx, int competitionId,
                                 const std::optional<SquadInfoDataType>& info, int ageClassId,
                                 const IDTypes& teamIds, bool forceTeamReassignment,
                                 bool /*forceRemoveAssignedResults*/) {
        Database& db = ctx.db();
        Lookup(db).competition(competitionId);
        if (ageClassId != 0)
            Lookup(db).ageClass(competitionId, ageClassId);
        SquadRow row;
        row.customName = info ? info->CustomName.trimmed() : QString();
        row.ageClassId = ageClassId;
        row.teamIds = idsOf(teamsFor(db, competitionId, 0, teamIds, forceTeamReassignment));
        const SquadRow created =
            SquadStore(db).insert(competitionId, row, info ? info->OrderIndex : 0);
        // Teams taken from other squads and the new numbering change those squads' lists.
        ListSync(db, ctx.sessionId()).competition(competitionId, ListSync::keepWithResults());
        ParticipantWire wire(db, competitionId);
        return addSquadResponse{toWire(created, wire, db)};
    });

    // The team list replaces the squad's. A null squad info keeps number and name. Teams of
    // another age class than the squad's ask first (74) when the age class changes or such a
    // team joins; a squad that already held them keeps them without asking.
    host.write<das::modifySquad>([](CallContext& ctx, int squadId,
                                    const std::optional<SquadInfoDataType>& info, int ageClassId,
                                    const IDTypes& teamIds, bool forceTeamReassignment,
                                    bool forceAgeClassDisc, bool forceAgeClassTeam,
                                    bool /*forceOrderIndex*/, bool forceRemoveAssignedResults) {
        Database& db = ctx.db();
        SquadRow row = squadOf(db, squadId);
        if (ageClassId != 0)
            Lookup(db).ageClass(row.competitionId, ageClassId);
        const std::vector<TeamRow> teams =
            teamsFor(db, row.competitionId, squadId, teamIds, forceTeamReassignment);
        // A new age class that the squad's disciplines do not have asks first (71); the squad
        // stays assigned to them.
        if (!forceAgeClassDisc && ageClassId != 0 && ageClassId != row.ageClassId) {
            for (int disciplineId : ListPlanStore(db).disciplinesOf(squadId)) {
                const int own = Lookup(db).discipline(disciplineId).AgeClassID;
                if (own != 0 && own != ageClassId)
                    FaultCatalog::raise(SquadFaults::DisciplinesOfOtherAgeClass);
            }
        }
        if (!forceAgeClassTeam && ageClassId != 0) {
            for (const TeamRow& team : teams) {
                const bool joins =
                    std::find(row.teamIds.begin(), row.teamIds.end(), team.id) == row.teamIds.end();
                if (team.ageClassId != 0 && team.ageClassId != ageClassId &&
                    (joins || ageClassId != row.ageClassId))
                    FaultCatalog::raise(SquadFaults::SquadTeamsOfOtherAgeClass);
            }
        }
        if (info)
            row.customName = info->CustomName.trimmed();
        row.ageClassId = ageClassId;
        row.teamIds = idsOf(teams);
        SquadStore(db).update(row);
        if (info)
            SquadStore(db).move(squadId, info->OrderIndex);
        // The lists fed by this squad (and by squads that lost a team to it) follow; entries
        // that leave with results in a discipline ask first (45, 47).
        ListSync(db, ctx.sessionId())
            .competition(row.competitionId, ListSync::ask(forceRemoveAssignedResults));
    });

    // Its teams stay, without a squad; the numbers after it move up. A squad assigned to
    // disciplines asks first (66); their lists lose its entries, except those with results in
    // the discipline (they stay as if added by hand). A squad in the schedule asks first (151);
    // its schedule items go with it.
    host.write<cms::removeSquad>([](CallContext& ctx, int squadId, bool forceRemove,
                                    bool forceRemoveScheduleItem) {
        Database& db = ctx.db();
        const SquadRow row = squadOf(db, squadId);
        if (!forceRemove && !ListPlanStore(db).disciplinesOf(squadId).empty())
            FaultCatalog::raise(SquadFaults::SquadAssigned);
        if (!forceRemoveScheduleItem && !ScheduleStore(db).ofSquad(squadId).empty())
            FaultCatalog::raise(PlaceFaults::SquadScheduled);
        SquadStore(db).remove(row.id);
        ListSync(db, ctx.sessionId()).competition(row.competitionId, ListSync::keepWithResults());
    });

    // A discipline filter lists the squads not yet assigned to the discipline.
    host.read<drs::getSquads>([](CallContext& ctx, int competitionId, int ageClassId,
                                 int disciplineId) {
        Database& db = ctx.db();
        Lookup(db).competition(competitionId);
        if (ageClassId != 0)
            Lookup(db).ageClass(competitionId, ageClassId);
        if (disciplineId != 0 &&
            Lookup(db).discipline(disciplineId).CompetitionID != competitionId) {
            FaultCatalog::raise(FaultCatalog::DisciplineMissing, {QString::number(disciplineId)});
        }
        ParticipantWire wire(db, competitionId);
        getSquadsResponse out;
        std::vector<int> assigned;
        if (disciplineId != 0)
            assigned = ListPlanStore(db).squadsOf(disciplineId);
        for (const SquadRow& row : SquadStore(db).all(competitionId)) {
            if (std::find(assigned.begin(), assigned.end(), row.id) != assigned.end())
                continue;
            if (ageClassId == 0 || row.ageClassId == ageClassId)
                out.Squads.push_back(toWire(row, wire, db));
        }
        // Each pair of listed squads with the same custom name, once.
        for (std::size_t i = 0; i < out.Squads.size(); ++i) {
            const QString name = out.Squads[i].CustomName.trimmed();
            if (name.isEmpty())
                continue;
            for (std::size_t j = i + 1; j < out.Squads.size(); ++j) {
                if (out.Squads[j].CustomName.trimmed() == name) {
                    DuplicateSquadCustomNamesType pair;
                    pair.Squad1 = out.Squads[i];
                    pair.Squad2 = out.Squads[j];
                    out.DuplicateSquadCustomNames.push_back(std::move(pair));
                }
            }
        }
        return out;
    });

    // In squad number order.
    host.read<drs::getSquadDiscAssignments>([](CallContext& ctx, int disciplineId) {
        Database& db = ctx.db();
        const DisciplinType d = Lookup(db).discipline(disciplineId);
        ParticipantWire wire(db, d.CompetitionID);
        getSquadDiscAssignmentsResponse out;
        for (int squadId : ListPlanStore(db).squadsOf(disciplineId))
            out.push_back(toWire(squadOf(db, squadId), wire, db));
        return out;
    });
}

}  // namespace plj::server
