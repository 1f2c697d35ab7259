/*
 * Applies a change to an athlete, or creates one when before.id is 0, with its consequences for
 * bibs, results and discipline participation. apply runs every check first, each of which a flag
 * can waive, and only then writes: results of dropped bibs and of left disciplines are removed,
 * participation in left disciplines ends, bibs taken from others are released, and the athlete row
 * is inserted or updated and given its bib set. The helpers are plain order-keeping list
 * operations on ids and result rows.
 */
#include "server/services/AthleteChange.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "server/services/FaultCatalog.h"
#include "server/session/CallContext.h"
#include "server/storage/DisciplineStore.h"
#include "server/storage/ParticipationStore.h"
#include "server/storage/ResultStore.h"
#include "server/storage/TeamStore.h"

namespace plj::server {
namespace {

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Keeps the order of list: without({1, 2, 3}, {2}) gives {1, 3}.
std::vector<int> without(const std::vector<int>& list, const std::vector<int>& removed) {
    std::vector<int> out;
    for (int v : list) {
        if (!contains(removed, v))
            out.push_back(v);
    }
    return out;
}

std::vector<ResultRow> heldByAnyOf(const std::vector<ResultRow>& bibResults,
                                   const std::vector<int>& bibs) {
    std::vector<ResultRow> out;
    for (const ResultRow& r : bibResults) {
        if (contains(bibs, r.bib))
            out.push_back(r);
    }
    return out;
}

std::vector<ResultRow> notAmong(const std::vector<ResultRow>& rows,
                                const std::vector<ResultRow>& removed) {
    std::vector<ResultRow> out;
    for (const ResultRow& r : rows) {
        const bool gone = std::any_of(removed.begin(), removed.end(),
                                      [&](const ResultRow& x) { return x.id == r.id; });
        if (!gone)
            out.push_back(r);
    }
    return out;
}

using Slot = std::pair<int, int>;  // discipline, attempt

}  // namespace

int AthleteChange::apply(const AthleteRow& before, const AthleteRow& after,
                         const AthleteChangeFlags& flags) {
    Database& db = ctx_.db();
    AthleteStore athletes(db);
    ResultStore results(db, ctx_.sessionId());
    ParticipationStore participation(db);
    const bool created = before.id == 0;

    // 40: bibs held by another athlete.
    std::vector<int> taken;
    for (int bib : after.bibs) {
        // A bib this athlete already holds is not counted as taken.
        const int holder = athletes.holderOfBib(competitionId_, bib);
        if (holder != 0 && holder != before.id)
            taken.push_back(bib);
    }
    if (!taken.empty() && !flags.allowReassignBibs)
        FaultCatalog::raise(FaultCatalog::BibTaken, {QString::number(taken.front())});

    // 41: dropped bibs that hold results.
    const std::vector<ResultRow> bibResults = results.heldByBibs(competitionId_);
    const std::vector<int> dropped = without(before.bibs, after.bibs);
    const std::vector<ResultRow> droppedResults = heldByAnyOf(bibResults, dropped);
    if (!droppedResults.empty() && !flags.forceRemoveBibs)
        FaultCatalog::raise(FaultCatalog::BibHasResults,
                            {QString::number(droppedResults.front().bib)});

    // The results that count for the athlete after the change, before leaving disciplines.
    std::vector<ResultRow> own = created ? std::vector<ResultRow>{} : results.heldBy(before.id);
    for (const ResultRow& r : heldByAnyOf(bibResults, after.bibs))
        own.push_back(r);

    std::map<int, plj::ws::DisciplinType> disciplines;
    for (plj::ws::DisciplinType& d : DisciplineStore(db).all(competitionId_))
        disciplines[d.DisciplinID] = std::move(d);
    const auto isTeamDiscipline = [&](int id) {
        auto it = disciplines.find(id);
        return it != disciplines.end() && it->second.ResultTableType &&
               it->second.ResultTableType->Team;
    };

    // 45: a move to a team of another age class leaves the single disciplines of other age
    // classes; results there go with it.
    const bool teamChanged = !created && after.teamId != before.teamId && after.teamId != 0;
    std::vector<int> leave;
    std::vector<ResultRow> leaveResults;
    if (teamChanged) {
        const int ageClass = TeamStore(db).find(after.teamId)->ageClassId;
        for (int id : participation.disciplinesOf(before.id)) {
            const auto it = disciplines.find(id);
            // Team disciplines and disciplines not of this event are never left.
            if (it == disciplines.end() || isTeamDiscipline(id))
                continue;
            // Disciplines without age class (0) stay: with a new team of age class 5, a single
            // discipline of age class 3 is left, one of 5 or 0 kept.
            if (it->second.AgeClassID != 0 && it->second.AgeClassID != ageClass)
                leave.push_back(id);
        }
        for (const ResultRow& r : own) {
            if (contains(leave, r.disciplineId))
                leaveResults.push_back(r);
        }
        if (!leaveResults.empty() && !flags.forceRemoveAssignedResults)
            FaultCatalog::raise(FaultCatalog::AthleteHasResults);
    }
    // Results in left disciplines no longer count for the athlete in the ambiguity checks below.
    own = notAmong(own, leaveResults);

    // 178: a new bib brings a result for a discipline and attempt the athlete has a result for.
    const std::vector<int> added = without(after.bibs, before.bibs);
    // Only added bibs can bring a second result into a slot, so a change that only drops bibs
    // skips this check.
    if (!added.empty() && !flags.forceAmbiguousBibs) {
        std::map<Slot, std::vector<const ResultRow*>> bySlot;
        for (const ResultRow& r : own)
            bySlot[{r.disciplineId, r.attempt}].push_back(&r);
        for (const auto& [slot, rows] : bySlot) {
            // A slot with one result is unambiguous; with two or more, the fault is raised only
            // when one of them came with an added bib.
            if (rows.size() < 2)
                continue;
            for (const ResultRow* r : rows) {
                if (contains(added, r->bib))
                    FaultCatalog::raise(FaultCatalog::AmbiguousBibs, {QString::number(r->bib)});
            }
        }
    }

    // 179: the athlete's bibs bring team results for a discipline and attempt the new team has
    // a result for.
    if (teamChanged && !flags.forceAmbiguousBibTeam) {
        std::set<Slot> mine;
        for (const ResultRow& r : own) {
            // Only results with a nonzero bib in team disciplines mark a slot.
            if (r.bib != 0 && isTeamDiscipline(r.disciplineId))
                mine.insert({r.disciplineId, r.attempt});
        }
        if (!mine.empty()) {
            std::vector<int> memberBibs;
            for (const AthleteRow& m : athletes.members(after.teamId)) {
                if (m.id == before.id)
                    continue;
                // Bibs this athlete takes from a member are left out, as they no longer count for
                // that member.
                for (int bib : without(m.bibs, taken))
                    memberBibs.push_back(bib);
            }
            // The new team's results: those held by the team itself plus those of its other
            // members' bibs.
            std::vector<ResultRow> teamResults = results.heldBy(after.teamId);
            for (const ResultRow& r : heldByAnyOf(bibResults, memberBibs))
                teamResults.push_back(r);
            for (const ResultRow& r : teamResults) {
                if (isTeamDiscipline(r.disciplineId) && mine.count({r.disciplineId, r.attempt}))
                    FaultCatalog::raise(FaultCatalog::AmbiguousBibTeam);
            }
        }
    }

    // Everything is agreed: apply it all.
    for (const ResultRow& r : droppedResults)
        results.remove(competitionId_, r, before.id);
    for (const ResultRow& r : leaveResults)
        results.remove(competitionId_, r, before.id);
    for (int id : leave)
        participation.remove(id, before.id);
    // Taken bibs are released from their holders before setBibs assigns them to this athlete.
    athletes.releaseBibs(competitionId_, taken);
    int id = before.id;
    if (created) {
        // insert supplies the new id, which setBibs and the caller use.
        id = athletes.insert(competitionId_, after);
    } else {
        AthleteRow row = after;
        row.id = id;
        athletes.update(row);
    }
    athletes.setBibs(id, competitionId_, after.bibs);
    return id;
}

}  // namespace plj::server
