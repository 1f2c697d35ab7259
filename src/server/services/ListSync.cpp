/*
 * Rebuilds the participant lists of disciplines from the squads assigned to them. discipline
 * gathers each squad's entries: the teams themselves in a team discipline, else their members,
 * with each member's team noted. It asks HeatPlanner for a plan and compares that with the plan
 * stored last time. An unlocked list whose plan changed, or one asked to rebuild, is laid out anew
 * from the plan. A locked list keeps its rows, only gaining newcomers and losing leavers. Leavers
 * holding results are kept, refused or stripped of their results as Leavers says. The list rows
 * and the new plan are then stored together.
 */
#include "server/services/ListSync.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "server/services/FaultCatalog.h"
#include "server/services/HeatPlanner.h"
#include "server/services/Lookup.h"
#include "server/services/ResultOwners.h"
#include "server/storage/AthleteStore.h"
#include "server/storage/ListPlanStore.h"
#include "server/storage/ParticipationStore.h"
#include "server/storage/SquadStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

bool isTeam(const DisciplinType& d) {
    // A discipline without a result table type is treated as a single discipline.
    return d.ResultTableType && d.ResultTableType->Team;
}

using Heats = std::map<int, std::vector<int>>;

// The map gives heats in number order; positions restart at 1 in each heat, closing any gaps left
// by removed entries.
std::vector<ParticipantRow> rowsOf(const Heats& heats) {
    std::vector<ParticipantRow> rows;
    for (const auto& [heatNo, ids] : heats) {
        int position = 0;
        for (int id : ids)
            rows.push_back({id, heatNo, ++position, 0});
    }
    return rows;
}

// The planned entries in heat and position order.
std::vector<std::pair<int, PlannedPlace>> ordered(const std::map<int, PlannedPlace>& plan) {
    std::vector<std::pair<int, PlannedPlace>> out(plan.begin(), plan.end());
    // Map order is by id, so the plan is re-sorted by heat and then position before heats are
    // filled from it.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return std::tie(a.second.heatNo, a.second.position) <
               std::tie(b.second.heatNo, b.second.position);
    });
    return out;
}

}  // namespace

// Keeps the results of the discipline whose owner, resolved by ResultOwners in team or athlete
// mode, is the participant.
std::vector<ResultRow> ListSync::resultsOf(int disciplineId, int participantId) {
    const DisciplinType d = Lookup(db_).discipline(disciplineId);
    const ResultOwners owners(db_, d.CompetitionID);
    std::vector<ResultRow> out;
    for (const ResultRow& r : ResultStore(db_, sessionId_).ofDiscipline(disciplineId)) {
        if (owners.ownerOf(r, isTeam(d)) == participantId)
            out.push_back(r);
    }
    return out;
}

void ListSync::competition(int competitionId, const Leavers& leavers) {
    // Disciplines are handled one after another, each with the same Leavers rule.
    for (int disciplineId : ListPlanStore(db_).plannedDisciplines(competitionId))
        discipline(disciplineId, leavers);
}

void ListSync::discipline(int disciplineId, const Leavers& leavers, bool rebuild) {
    const DisciplinType d = Lookup(db_).discipline(disciplineId);
    const bool team = isTeam(d);
    ListPlanStore plans(db_);
    AthleteStore athletes(db_);

    std::vector<HeatPlanner::Squad> squads;
    std::map<int, int> teamOf;  // entry → its team (single disciplines)
    for (int squadId : plans.squadsOf(disciplineId)) {
        // A squad id the store no longer finds is skipped, as if it were unassigned.
        const auto squad = SquadStore(db_).find(squadId);
        if (!squad)
            continue;
        HeatPlanner::Squad entries;
        for (int teamId : squad->teamIds) {
            std::vector<int> ids;
            if (team) {
                ids.push_back(teamId);
            } else {
                for (const AthleteRow& a : athletes.members(teamId)) {
                    ids.push_back(a.id);
                    // An athlete in several teams is mapped to the last of them met here.
                    teamOf[a.id] = teamId;
                }
            }
            entries.push_back(std::move(ids));
        }
        squads.push_back(std::move(entries));
    }
    const std::map<int, PlannedPlace> next =
        HeatPlanner::plan(d.SquadAssignment, d.maxParticipantsPerHeat, squads, unsigned(d.Barcode));
    const std::map<int, PlannedPlace> last = plans.plan(disciplineId);
    const bool locked = plans.locked(disciplineId);
    // An unlocked list whose plan is unchanged returns untouched; a locked list goes on even when
    // its plan is unchanged.
    const bool redistribute = !locked && (rebuild || next != last);
    if (!locked && !redistribute)
        return;

    ParticipationStore participation(db_);
    const std::vector<ParticipantRow> current = participation.list(disciplineId);
    std::set<int> listed;
    for (const ParticipantRow& p : current)
        listed.insert(p.participantId);

    // Entries the distribution brought in that no squad brings any more.
    std::set<int> leaving;
    // A leaver is an entry of the last plan that the new plan drops and that is still listed; an
    // entry already removed by hand is left alone.
    for (const auto& [id, place] : last) {
        if (next.count(id) || !listed.count(id))
            continue;
        const std::vector<ResultRow> results = resultsOf(disciplineId, id);
        if (!results.empty()) {
            // A leaver kept here is not added to leaving, so both branches below copy it from the
            // current rows like an entry added by hand.
            if (leavers.keepWithResults)
                continue;
            if (!leavers.force) {
                // force is the same for every entry, so a refusal comes before any result has been
                // removed. The default fault is 47 for a team and 45 for an athlete.
                FaultCatalog::raise(leavers.faultId != 0 ? leavers.faultId : team ? 47 : 45);
            }
            ResultStore store(db_, sessionId_);
            // The results are removed before the list is rewritten.
            for (const ResultRow& r : results)
                store.remove(d.CompetitionID, r, id);
        }
        leaving.insert(id);
    }

    Heats heats;
    if (redistribute) {
        // Planned entries come first in plan order. The remaining current rows, meaning hand-added
        // entries and kept leavers, follow in their current heat number, which may open a heat the
        // plan does not have.
        for (const auto& [id, place] : ordered(next))
            heats[place.heatNo].push_back(id);
        for (const ParticipantRow& p : current) {
            if (!next.count(p.participantId) && !leaving.count(p.participantId))
                heats[p.heatNo].push_back(p.participantId);
        }
    } else {
        // A locked list keeps every current row in its heat and order, dropping only the leavers.
        for (const ParticipantRow& p : current) {
            if (!leaving.count(p.participantId))
                heats[p.heatNo].push_back(p.participantId);
        }
        // Newcomers go behind the last entry of their team, else to the end of their heat.
        for (const auto& [id, place] : ordered(next)) {
            // A newcomer is an entry that is in neither the last plan nor the current list, so an
            // entry removed by hand does not come back.
            if (last.count(id) || listed.count(id))
                continue;
            bool placed = false;
            const auto mate = teamOf.find(id);
            if (mate != teamOf.end()) {
                // Heats are searched from the last backward, and each heat from its end. base() of
                // a reverse iterator points just past the mate, so in [5, 7, 9] with mate 7 the
                // newcomer lands between 7 and 9. Only single disciplines fill teamOf.
                for (auto h = heats.rbegin(); h != heats.rend() && !placed; ++h) {
                    std::vector<int>& ids = h->second;
                    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
                        const auto other = teamOf.find(*it);
                        if (other != teamOf.end() && other->second == mate->second) {
                            ids.insert(it.base(), id);
                            placed = true;
                            break;
                        }
                    }
                }
            }
            if (!placed)
                heats[place.heatNo].push_back(id);
        }
    }
    // All rows of the discipline are replaced at once with the renumbered heats.
    participation.replace(disciplineId, rowsOf(heats));
    // The plan is stored even for a locked list, so the next call compares against what was
    // planned now.
    plans.setPlan(disciplineId, next);
}

}  // namespace plj::server
