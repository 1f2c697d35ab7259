#include "server/services/DisciplineChangeService.h"

#include <algorithm>
#include <map>
#include <set>

#include "protocol/CompetitionManagementPortType.h"
#include "server/services/AggregatorRules.h"
#include "server/services/ListSync.h"
#include "server/services/Lookup.h"
#include "server/services/PlaceFaults.h"
#include "server/services/ResultOwners.h"
#include "server/services/ServiceHost.h"
#include "server/storage/DisciplineChangeStore.h"
#include "server/storage/ListPlanStore.h"
#include "server/storage/ObjectStore.h"
#include "server/storage/ParticipationStore.h"
#include "server/storage/ResultStore.h"
#include "server/storage/ScheduleStore.h"
#include "server/storage/SquadStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

enum KnownWarning {
    HeatsExist = 35,
    HeatsAndResultsExist = 36,
    HigherAttemptsHaveResults = 37,
    TeamChangeWithResults = 38,
    TeamChangeWithHeats = 39,
    SquadsWithResultsRemoved = 46,
    AthleteResultsUnassignable = 54,
    TeamResultsUnassignable = 56,
    SquadsOfOtherAgeClass = 70,
    ResultTypeChange = 182,
};

bool isTeam(const DisciplinType& d) {
    return d.ResultTableType && d.ResultTableType->Team;
}

// The info as it is stored: trimmed name, a result table shape, attempts within the bounds
// (given, or else those stored), an age class of the event. The discipline window sends no
// unit pattern: an empty one keeps the stored pattern.
DisciplinInfoType checked(Lookup& lookup, const DisciplinType& stored, DisciplinInfoType info) {
    info.Name = info.Name.trimmed();
    if (info.Name.isEmpty())
        FaultCatalog::raise(FaultCatalog::EmptyName);
    if (!info.ResultTableType)
        info.ResultTableType = stored.ResultTableType;
    if (!info.ResultTableType)
        info.ResultTableType = ResultTableType{false, 1, QString()};
    if (info.ResultTableType->ResultUnitPattern.isEmpty() && stored.ResultTableType) {
        info.ResultTableType->ResultUnitPattern = stored.ResultTableType->ResultUnitPattern;
    }
    const int attempts = info.ResultTableType->ResultsPerRow;
    const auto& bounds =
        info.resultPerRowConstraint ? info.resultPerRowConstraint : stored.resultPerRowConstraint;
    const bool outside = bounds && bounds->maxValue > 0 &&
                         (attempts < bounds->minValue || attempts > bounds->maxValue);
    if (attempts < 1 || outside)
        FaultCatalog::raise(FaultCatalog::InvalidAttempts, {QString::number(attempts)});
    info.maxParticipantsPerHeat = std::max(info.maxParticipantsPerHeat, 0);
    if (info.AgeClassID != 0)
        lookup.ageClass(stored.CompetitionID, info.AgeClassID);
    return info;
}

// A result held by a bib, and whom it goes to when the discipline stops assigning results by
// bib (0: nobody, it cannot stay).
struct Reassignment {
    ResultRow result;
    int owner = 0;
};

// The bib-held results of a discipline that leaves assignment by bib, each with the athlete
// (or, in a team discipline, the team) it counts for now; a result whose owner already holds
// one for the attempt, or that counts for nobody, has none.
std::vector<Reassignment> bibResults(const std::vector<ResultRow>& results,
                                     const ResultOwners& owners, bool team) {
    std::set<std::pair<int, int>> taken;  // (owner, attempt) of results held directly
    for (const ResultRow& r : results) {
        if (r.bib == 0)
            taken.insert({r.athleteId != 0 ? r.athleteId : r.teamId, r.attempt});
    }
    std::vector<Reassignment> out;
    for (const ResultRow& r : results) {
        if (r.bib == 0)
            continue;
        int owner = owners.ownerOf(r, team);
        if (owner != 0 && !taken.insert({owner, r.attempt}).second)
            owner = 0;
        out.push_back({r, owner});
    }
    return out;
}

// The aggregators removed with a discipline: those left without any input, and so on upwards.
std::vector<int> orphanedAggregators(Database& db, int disciplineId) {
    AggregatorStore store(db);
    std::vector<int> removed{disciplineId};
    for (std::size_t i = 0; i < removed.size(); ++i) {
        for (int consumer : store.consumersOf(removed[i])) {
            if (std::find(removed.begin(), removed.end(), consumer) != removed.end())
                continue;
            const auto inputs = store.find(consumer)->inputs;
            if (std::all_of(inputs.begin(), inputs.end(), [&](int input) {
                    return std::find(removed.begin(), removed.end(), input) != removed.end();
                })) {
                removed.push_back(consumer);
            }
        }
    }
    removed.erase(removed.begin());
    return removed;
}

// The warning of the top-most aggregator that now combines disciplines of several age classes.
std::optional<MixedAgeClassesWarningType> mixedWarning(AggregatorRules& rules,
                                                       const std::map<int, std::set<int>>& before) {
    std::optional<MixedAgeClassesWarningType> widest;
    std::size_t disciplines = 0;
    for (const auto& [aggregator, ageClasses] : before) {
        auto warning = rules.mixedWarning(aggregator, ageClasses);
        if (!warning)
            continue;
        std::size_t n = 0;
        for (const MixedDisciplinesType& m : warning->MixedDisciplines)
            n += m.Disciplines.size();
        if (n > disciplines) {
            disciplines = n;
            widest = std::move(warning);
        }
    }
    return widest;
}

}  // namespace

void DisciplineChangeService::install(ServiceHost& host) {
    // Every condition is checked before anything changes; the first whose flag is not set is
    // raised. A change of the team flag removes the whole participant list and all results;
    // fewer attempts remove the results of the dropped attempts; leaving assignment by bib
    // makes bib-held results those of their holders (results without one are removed).
    host.write<cms::modifyDisciplin>(
        [](CallContext& ctx, int disciplineId, const std::optional<DisciplinInfoType>& info,
           bool forceModify, bool forceAgeClass, bool forceReassignResults,
           bool forceRemoveAssignedResults, bool forceChangeResultType) {
            Database& db = ctx.db();
            Lookup lookup(db);
            const DisciplinType stored = lookup.discipline(disciplineId);
            if (!info)
                return modifyDisciplinResponse{};
            const DisciplinInfoType next = checked(lookup, stored, *info);
            const int event = stored.CompetitionID;
            const bool wasTeam = isTeam(stored);
            const bool team = next.ResultTableType->Team;

            ParticipationStore participation(db);
            ResultStore results(db, ctx.sessionId());
            const ResultOwners owners(db, event);
            const std::vector<ParticipantRow> participants = participation.list(disciplineId);
            const std::vector<ResultRow> held = results.ofDiscipline(disciplineId);

            std::vector<ResultRow> dropped;
            std::vector<Reassignment> moved;
            if (team != wasTeam) {
                if (!forceModify && !held.empty())
                    FaultCatalog::raise(TeamChangeWithResults);
                if (!forceModify && !participants.empty())
                    FaultCatalog::raise(TeamChangeWithHeats);
                dropped = held;
            } else {
                const int attempts = next.ResultTableType->ResultsPerRow;
                std::vector<ResultRow> kept;
                for (const ResultRow& r : held)
                    (r.attempt > attempts ? dropped : kept).push_back(r);
                if (!forceModify && !dropped.empty())
                    FaultCatalog::raise(HigherAttemptsHaveResults);
                if (stored.ResultAssignment == ResultAssignmentType::byBib &&
                    next.ResultAssignment != ResultAssignmentType::byBib) {
                    moved = bibResults(kept, owners, team);
                    const bool lost =
                        std::any_of(moved.begin(), moved.end(),
                                    [](const Reassignment& m) { return m.owner == 0; });
                    if (lost && !forceReassignResults) {
                        FaultCatalog::raise(team ? TeamResultsUnassignable
                                                 : AthleteResultsUnassignable);
                    }
                }
                // The discipline window sends the flag unset exactly when the value type changes.
                if (!forceChangeResultType && !kept.empty())
                    FaultCatalog::raise(ResultTypeChange);
            }

            // A new age class that assigned squads do not have asks first (70); with the flag
            // those squads leave the discipline, and entries that leave with results ask (46).
            std::vector<int> foreignSquads;
            if (next.AgeClassID != 0 && next.AgeClassID != stored.AgeClassID) {
                for (int squadId : ListPlanStore(db).squadsOf(disciplineId)) {
                    const auto squad = SquadStore(db).find(squadId);
                    if (squad && squad->ageClassId != next.AgeClassID)
                        foreignSquads.push_back(squadId);
                }
                if (!forceAgeClass && !foreignSquads.empty())
                    FaultCatalog::raise(SquadsOfOtherAgeClass);
            }

            AggregatorRules rules(db);
            std::map<int, std::set<int>> before;
            for (int aggregator : ProviderGraph(db).downstream(disciplineId)) {
                before[aggregator] = rules.sourceAgeClasses(aggregator);
            }
            if (team != wasTeam) {
                for (const ParticipantRow& p : participants)
                    participation.remove(disciplineId, p.participantId);
            }
            for (const ResultRow& r : dropped)
                results.remove(event, r, owners.ownerOf(r, wasTeam));
            DisciplineChangeStore store(db);
            for (const Reassignment& m : moved) {
                if (m.owner == 0) {
                    results.remove(event, m.result, 0);
                } else {
                    store.holdByParticipant(m.result.id, team ? 0 : m.owner, team ? m.owner : 0);
                }
            }
            store.update(disciplineId, next);
            for (int squadId : foreignSquads)
                ListPlanStore(db).unassign(squadId, disciplineId);
            ListSync(db, ctx.sessionId())
                .discipline(disciplineId,
                            ListSync::ask(forceRemoveAssignedResults, SquadsWithResultsRemoved));
            // The aggregators fed by the discipline must still take its table.
            rules.checkConsumers(disciplineId);
            modifyDisciplinResponse answer;
            if (auto warning = mixedWarning(rules, before))
                answer.Warnings = modifyDisciplinWarningType{warning};
            return answer;
        });

    // A discipline with heats or results is removed only when forced; its results go with it
    // (each written to the history), and so do the aggregators left without any input.
    host.write<cms::removeDisciplin>(
        [](CallContext& ctx, int disciplineId, bool forceRemove, bool forceRemoveScheduleItems) {
            Database& db = ctx.db();
            const DisciplinType d = Lookup(db).discipline(disciplineId);
            ResultStore results(db, ctx.sessionId());
            const std::vector<ResultRow> held = results.ofDiscipline(disciplineId);
            if (!forceRemove && !held.empty())
                FaultCatalog::raise(HeatsAndResultsExist);
            if (!forceRemove && !ParticipationStore(db).list(disciplineId).empty())
                FaultCatalog::raise(HeatsExist);
            // Its schedule items (and its pairings with places) go with it once confirmed.
            if (!forceRemoveScheduleItems && !ScheduleStore(db).ofDiscipline(disciplineId).empty())
                FaultCatalog::raise(PlaceFaults::DisciplineScheduled);
            const ResultOwners owners(db, d.CompetitionID);
            for (const ResultRow& r : held)
                results.remove(d.CompetitionID, r, owners.ownerOf(r, isTeam(d)));
            ObjectStore objects(db);
            for (int aggregator : orphanedAggregators(db, disciplineId))
                objects.remove(aggregator);
            objects.remove(disciplineId);
        });
}

}  // namespace plj::server
