#include "server/services/ResultService.h"

#include <cmath>

#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/evaluation/EvaluationResults.h"
#include "server/services/Lookup.h"
#include "server/services/ParticipantLookup.h"
#include "server/services/ResultOwners.h"
#include "server/services/ServiceHost.h"
#include "server/storage/ParticipationStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

bool isTeamDiscipline(const DisciplinType& d) {
    return d.ResultTableType && d.ResultTableType->Team;
}

void checkValue(const ResultType& v) {
    if (!std::isfinite(v.DistanceInMeter) || !std::isfinite(v.TimeInSeconds)) {
        FaultCatalog::raise(FaultCatalog::InvalidResult,
                            {QString::number(v.DistanceInMeter) + QLatin1Char('/') +
                             QString::number(v.TimeInSeconds)});
    }
}

// The participant at a lane of a heat: the lane is the 1-based position among the heat's
// participants in list order. An empty lane has nobody to hold a result.
int inLane(Database& db, int disciplineId, const LaneHeatType& at) {
    int lane = 0;
    for (const ParticipantRow& p : ParticipationStore(db).list(disciplineId)) {
        if (p.heatNo == at.HeatNo && ++lane == at.Lane)
            return p.participantId;
    }
    FaultCatalog::raise(FaultCatalog::LaneEmpty,
                        {QString::number(at.Lane), QString::number(at.HeatNo)});
}

struct Request {
    int disciplineId = 0;
    int bib = 0;
    bool removeAmbiguousResults = false;
    std::optional<LaneHeatType> laneHeat;
    int athleteId = 0;
    int teamId = 0;
    std::optional<ResultType> result;
    int attempt = 0;
};

// The participant is named by exactly one of bib, lane and heat, athlete and team. A result
// by bib in a discipline that assigns results by bib is held by the bib (and follows it);
// otherwise it is held by the athlete or team. Storing replaces what the participant holds
// for the attempt; by bib it replaces that bib's result, and the participant's other results
// for the attempt only with removeAmbiguousResults. A null result removes the same.
setResultResponse store(CallContext& ctx, const Request& q) {
    Database& db = ctx.db();
    const DisciplinType d = Lookup(db).discipline(q.disciplineId);
    const ResultTableType table = d.ResultTableType.value_or(ResultTableType{});
    const bool team = isTeamDiscipline(d);
    if (q.attempt < 1 || q.attempt > table.ResultsPerRow) {
        FaultCatalog::raise(FaultCatalog::InvalidAttempt,
                            {QString::number(q.attempt), QString::number(table.ResultsPerRow)});
    }
    const int given =
        int(q.bib != 0) + int(q.laneHeat.has_value()) + int(q.athleteId != 0) + int(q.teamId != 0);
    if (given != 1)
        FaultCatalog::raise(FaultCatalog::ParticipantNotGiven);
    if (q.result)
        checkValue(*q.result);

    const int event = d.CompetitionID;
    const ResultOwners owners = ResultOwners::onDemand(db, event);
    ParticipantLookup lookup(db);
    int participant = 0;
    if (q.athleteId != 0) {
        const AthleteRow a = lookup.athlete(q.athleteId);
        if (a.competitionId != event)
            FaultCatalog::raise(FaultCatalog::AthleteMissing, {QString::number(q.athleteId)});
        if (team)
            FaultCatalog::raise(FaultCatalog::NotForDiscipline,
                                {QString::number(a.id), d.FullName});
        participant = a.id;
    } else if (q.teamId != 0) {
        const TeamRow t = lookup.team(event, q.teamId);
        if (!team)
            FaultCatalog::raise(FaultCatalog::NotForDiscipline,
                                {QString::number(t.id), d.FullName});
        participant = t.id;
    } else if (q.laneHeat) {
        participant = inLane(db, d.DisciplinID, *q.laneHeat);
    } else {
        const int holder = owners.holderOfBib(q.bib);
        participant = team ? owners.teamOf(holder) : holder;
        if (participant == 0)
            FaultCatalog::raise(FaultCatalog::BibNotUnique, {QString::number(q.bib)});
    }
    const bool heldByBib = q.bib != 0 && d.ResultAssignment == ResultAssignmentType::byBib;

    ResultStore results(db, ctx.sessionId());
    std::optional<ResultRow> slot;
    std::vector<ResultRow> others;
    for (const ResultRow& r : results.ofAttempt(d.DisciplinID, q.attempt)) {
        if (owners.ownerOf(r, team) != participant)
            continue;
        const bool mine =
            heldByBib ? r.bib == q.bib : (r.athleteId == participant || r.teamId == participant);
        if (mine && !slot) {
            slot = r;
        } else {
            others.push_back(r);
        }
    }
    if (!heldByBib || q.removeAmbiguousResults) {
        for (const ResultRow& r : others)
            results.remove(event, r, participant);
    }
    setResultResponse answer;
    answer.AthleteTeamIDret = participant;
    answer.NotAParticipantWarning = !ParticipationStore(db).contains(d.DisciplinID, participant);
    if (!q.result) {
        if (slot)
            results.remove(event, *slot, participant);
        return answer;
    }
    if (slot) {
        results.change(event, *slot, *q.result, participant);
        // The value now stands as entered by this call: with its bib, or without one.
        if (!heldByBib)
            results.setEnteredBib(slot->id, q.bib);
        answer.ResultID = slot->id;
    } else {
        ResultRow row;
        row.disciplineId = d.DisciplinID;
        row.attempt = q.attempt;
        row.enteredBib = q.bib;
        if (heldByBib) {
            row.bib = q.bib;
        } else if (team) {
            row.teamId = participant;
        } else {
            row.athleteId = participant;
        }
        row.value = *q.result;
        answer.ResultID = results.insert(event, row, participant);
    }
    return answer;
}

}  // namespace

setResultResponse ResultService::storeResult(CallContext& ctx, int disciplineId, int bib,
                                             int athleteId, int teamId,
                                             const std::optional<ResultType>& result, int attempt) {
    return store(
        ctx, Request{disciplineId, bib, false, std::nullopt, athleteId, teamId, result, attempt});
}

void ResultService::install(ServiceHost& host) {
    // Both forms of setResult: the short one lacks removeAmbiguousResults (read as false).
    host.write<das::setResult>(
        [](CallContext& ctx, int disciplineId, int bib, bool removeAmbiguousResults,
           const std::optional<LaneHeatType>& laneHeat, int athleteId, int teamId,
           const std::optional<ResultType>& result, int attempt) {
            return store(ctx, Request{disciplineId, bib, removeAmbiguousResults, laneHeat,
                                      athleteId, teamId, result, attempt});
        });
    // The results of a discipline, each with the athlete (single table) or the one team (team
    // table) it counts for now; an evaluation's table is computed from the current data.
    host.read<drs::getResultTable>([](CallContext& ctx, int providerId) {
        Database& db = ctx.db();
        const ProviderRef ref = Lookup(db).provider(providerId);
        if (!ref.discipline)
            return EvaluationResults::aggregatorTable(db, ref.competitionId, providerId);
        const DisciplinType d = Lookup(db).discipline(providerId);
        const bool team = isTeamDiscipline(d);
        const ResultOwners owners(db, d.CompetitionID);
        getResultTableResponse answer;
        answer.ResultTableType = d.ResultTableType;
        for (const ResultRow& r : ResultStore(db, ctx.sessionId()).ofDiscipline(providerId)) {
            const int owner = owners.ownerOf(r, team);
            if (owner == 0)
                continue;
            AssignedResultType a;
            static_cast<ResultType&>(a) = r.value;
            if (team) {
                a.TeamId = {owner};
            } else {
                a.AthleteId = owner;
            }
            a.Attempt = r.attempt;
            a.ResultID = r.id;
            answer.Results.push_back(std::move(a));
        }
        return answer;
    });
}

}  // namespace plj::server
