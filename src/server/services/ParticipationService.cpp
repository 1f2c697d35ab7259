#include "server/services/ParticipationService.h"

#include <algorithm>
#include <map>
#include <set>

#include "protocol/DataRetrievalPortType.h"
#include "protocol/DisciplinSetupPortType.h"
#include "server/services/ListSync.h"
#include "server/services/Lookup.h"
#include "server/services/ParticipantLookup.h"
#include "server/services/ParticipantWire.h"
#include "server/services/ServiceHost.h"
#include "server/storage/ListPlanStore.h"
#include "server/storage/ObjectStore.h"
#include "server/storage/ParticipationStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

bool isTeamDiscipline(const DisciplinType& d) {
    return d.ResultTableType && d.ResultTableType->Team;
}

// The athlete (single discipline) or team (team discipline) of the discipline's event with
// that id; 248 for a participant of the other kind.
int participantFor(Database& db, const DisciplinType& d, int id) {
    const std::optional<QString> kind = ObjectStore(db).kindOf(id);
    const bool team = isTeamDiscipline(d);
    if (kind && *kind == QLatin1String(team ? "athlete" : "team"))
        FaultCatalog::raise(FaultCatalog::NotForDiscipline, {QString::number(id), d.FullName});
    if (team)
        return ParticipantLookup(db).team(d.CompetitionID, id).id;
    const AthleteRow a = ParticipantLookup(db).athlete(id);
    if (a.competitionId != d.CompetitionID)
        FaultCatalog::raise(FaultCatalog::AthleteMissing, {QString::number(id)});
    return a.id;
}

// Heats are numbered by the user (new heats take the smallest free number); a number far beyond
// any sensible event is a mistake.
constexpr int kMaxHeatNo = 9999;

using Heats = std::map<int, std::vector<int>>;

// The moves of one setPosition call, all checked before anything changes: each item names a
// participant of this list once, and a target position inside its heat (or -1: removal) that no
// other item of the same heat takes.
struct PositionPlan {
    std::set<int> removed;
    std::map<int, std::vector<std::pair<int, int>>> moves;  // heat → (position, id)
};

PositionPlan positionPlan(Database& db, const DisciplinType& d, const Heats& heats,
                          const std::map<int, int>& heatOf, const PosAssignmentsTypes& items) {
    PositionPlan plan;
    std::set<int> seen;
    std::set<std::pair<int, int>> targets;
    for (const PosAssignmentsType& item : items) {
        const int id = participantFor(db, d, item.AthleteOrTeamID);
        const auto heat = heatOf.find(id);
        if (heat == heatOf.end())
            FaultCatalog::raise(FaultCatalog::NotInList, {QString::number(id), d.FullName});
        if (!seen.insert(id).second) {
            FaultCatalog::raise(FaultCatalog::ParticipantTwice,
                                {QString::number(id), QString::number(item.PositionIndex)});
        }
        if (item.PositionIndex == -1) {
            plan.removed.insert(id);
            continue;
        }
        const int size = int(heats.at(heat->second).size());
        if (item.PositionIndex < 1 || item.PositionIndex > size) {
            FaultCatalog::raise(FaultCatalog::PositionOutOfRange,
                                {QString::number(item.PositionIndex), QString::number(id),
                                 QString::number(heat->second), QString::number(size)});
        }
        if (!targets.insert({heat->second, item.PositionIndex}).second) {
            FaultCatalog::raise(FaultCatalog::ParticipantTwice,
                                {QString::number(id), QString::number(item.PositionIndex)});
        }
        plan.moves[heat->second].push_back({item.PositionIndex, id});
    }
    return plan;
}

}  // namespace

void ParticipationService::install(ServiceHost& host) {
    // A heat below 1 is heat 1; a heat that does not exist yet is made (heats are never
    // renumbered). A participant already in another heat moves to the end of this one; results
    // stay with the participant when it changes heats.
    host.write<dss::assignAthleteToHeat>(
        [](CallContext& ctx, int participantId, int disciplineId, int heatNo, bool) {
            Database& db = ctx.db();
            const DisciplinType d = Lookup(db).discipline(disciplineId);
            const int id = participantFor(db, d, participantId);
            if (heatNo > kMaxHeatNo)
                FaultCatalog::raise(FaultCatalog::InvalidHeat, {QString::number(heatNo)});
            ParticipationStore(db).assign(disciplineId, id, std::max(heatNo, 1));
        });

    // The items are the final positions of their participants, applied together: each mover
    // ends at its position in its heat, the others keep their order around them. Position -1
    // takes the participant out of the list; its results in the discipline go with it only when
    // forced (45, 47).
    host.write<dss::setPosition>([](CallContext& ctx, int disciplineId,
                                    const PosAssignmentsTypes& items, bool forceRemove) {
        Database& db = ctx.db();
        const DisciplinType d = Lookup(db).discipline(disciplineId);
        ParticipationStore store(db);
        Heats heats;
        std::map<int, int> heatOf;
        for (const ParticipantRow& p : store.list(disciplineId)) {
            heats[p.heatNo].push_back(p.participantId);
            heatOf[p.participantId] = p.heatNo;
        }
        const PositionPlan plan = positionPlan(db, d, heats, heatOf, items);
        ListSync sync(db, ctx.sessionId());
        std::map<int, std::vector<ResultRow>> results;
        for (int id : plan.removed) {
            results[id] = sync.resultsOf(disciplineId, id);
            if (!results[id].empty() && !forceRemove)
                FaultCatalog::raise(isTeamDiscipline(d) ? 47 : 45);
        }
        ResultStore resultStore(db, ctx.sessionId());
        for (const auto& [id, held] : results) {
            for (const ResultRow& r : held)
                resultStore.remove(d.CompetitionID, r, id);
        }

        setPositionResponse answer;
        Heats next = heats;
        for (auto& [heatNo, ids] : next) {
            auto moves = plan.moves.count(heatNo) ? plan.moves.at(heatNo)
                                                  : std::vector<std::pair<int, int>>{};
            std::sort(moves.begin(), moves.end());
            std::vector<int> rest;
            for (int id : ids) {
                const bool moving = std::any_of(moves.begin(), moves.end(),
                                                [&](const auto& m) { return m.second == id; });
                if (!moving && !plan.removed.count(id))
                    rest.push_back(id);
            }
            for (const auto& [position, id] : moves)
                rest.insert(rest.begin() + std::min<std::ptrdiff_t>(position - 1, rest.size()), id);
            ids = std::move(rest);
        }
        std::vector<ParticipantRow> rows;
        for (const auto& [heatNo, ids] : next) {
            const std::vector<int>& before = heats.at(heatNo);
            int position = 0;
            for (int id : ids) {
                ++position;
                rows.push_back({id, heatNo, position, 0});
                const bool moved =
                    std::find(before.begin(), before.end(), id) - before.begin() != position - 1;
                const auto own = plan.moves.find(heatNo);
                const bool mover = own != plan.moves.end() &&
                                   std::any_of(own->second.begin(), own->second.end(),
                                               [&](const auto& m) { return m.second == id; });
                if (moved && !mover)
                    answer.MovedOtherAthletes = true;
            }
        }
        store.replace(disciplineId, rows);
        return answer;
    });

    // Heat 0 lists every heat.
    host.read<drs::getDisciplinParticipants>([](CallContext& ctx, int disciplineId, int heatNo) {
        Database& db = ctx.db();
        const DisciplinType d = Lookup(db).discipline(disciplineId);
        ParticipationStore store(db);
        ParticipantWire wire(db, d.CompetitionID);
        AthleteStore athletes(db);
        TeamStore teams(db);
        getDisciplinParticipantsResponse answer;
        answer.ParticipantsListLocked =
            ListPlanStore(db).locked(disciplineId) ? LockType::LOCKED : LockType::UNLOCKED;
        answer.maxParticipantsPerHeat = d.maxParticipantsPerHeat;
        answer.ListVersion = store.listVersion(disciplineId);
        for (const ParticipantRow& p : store.list(disciplineId)) {
            if (heatNo != 0 && p.heatNo != heatNo)
                continue;
            if (answer.HeatList.empty() || answer.HeatList.back().HeatNo != p.heatNo)
                answer.HeatList.push_back(HeatParticipantsType{p.heatNo, {}});
            VersionedParticipantsType entry;
            entry.Version = p.version;
            if (isTeamDiscipline(d)) {
                auto team = teams.find(p.participantId);
                if (!team)
                    continue;
                TeamWithAthletesType t;
                t.Team = wire.team(*team);
                for (const AthleteRow& m : athletes.members(team->id))
                    t.Athletes.push_back(wire.athlete(m));
                entry.Team = std::move(t);
            } else {
                auto athlete = athletes.find(p.participantId);
                if (!athlete)
                    continue;
                entry.Athlete = wire.athlete(*athlete);
            }
            answer.HeatList.back().VersionedParticipants.push_back(std::move(entry));
        }
        return answer;
    });
}

}  // namespace plj::server
