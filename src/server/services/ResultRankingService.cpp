#include "server/services/ResultRankingService.h"

#include <algorithm>
#include <map>
#include <set>

#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/services/Lookup.h"
#include "server/services/ParticipantWire.h"
#include "server/services/ResultOwners.h"
#include "server/services/ServiceHost.h"
#include "server/storage/AthleteStore.h"
#include "server/storage/DisciplineStore.h"
#include "server/storage/ParticipationStore.h"
#include "server/storage/ResultStore.h"
#include "server/storage/TeamStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

bool isTeamDiscipline(const DisciplinType& d) {
    return d.ResultTableType && d.ResultTableType->Team;
}

// The rank results of one attempt, in rank order (ties in the order they were stored).
std::vector<ResultRow> ranksOf(ResultStore& results, int disciplineId, int attempt) {
    std::vector<ResultRow> rows;
    for (const ResultRow& r : results.ofDiscipline(disciplineId)) {
        if (r.attempt == attempt && r.value.Type_ == ResultValueType::Rank)
            rows.push_back(r);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const ResultRow& a, const ResultRow& b) {
        return a.value.Rank != b.value.Rank ? a.value.Rank < b.value.Rank : a.id < b.id;
    });
    return rows;
}

// The bib a rank was captured with: the holding bib or the bib it was entered with; for a
// result entered otherwise and held by an athlete the athlete's first bib (0 when there is
// none).
int bibOf(AthleteStore& athletes, const ResultRow& r) {
    if (r.enteredBib != 0)
        return r.enteredBib;
    if (r.athleteId != 0) {
        if (auto a = athletes.find(r.athleteId); a && !a->bibs.empty())
            return a->bibs.front();
    }
    return 0;
}

// The disciplines a check covers: the listed providers (with expandAggregators an aggregator
// stands for its source disciplines, else it is skipped), each once, or with an empty list
// every discipline of the event.
std::vector<DisciplinType> disciplinesOf(Database& db, const IDTypes& ids, int competitionId,
                                         bool expandAggregators = false) {
    if (ids.empty())
        return competitionId != 0 ? DisciplineStore(db).all(competitionId)
                                  : std::vector<DisciplinType>{};
    std::vector<int> sources;
    for (int id : ids) {
        if (Lookup(db).provider(id).discipline) {
            sources.push_back(id);
        } else if (expandAggregators) {
            for (int d : ProviderGraph(db).sourceDisciplines(id))
                sources.push_back(d);
        }
    }
    std::vector<DisciplinType> list;
    std::set<int> seen;
    for (int id : sources) {
        if (seen.insert(id).second)
            list.push_back(Lookup(db).discipline(id));
    }
    return list;
}

// Per participant and attempt the bib-held results; ambiguous when their values differ.
CheckAmbiguousBibResultsResponse ambiguousIn(CallContext& ctx, const DisciplinType& d) {
    Database& db = ctx.db();
    const bool team = isTeamDiscipline(d);
    const ResultOwners owners(db, d.CompetitionID);
    std::map<std::pair<int, int>, std::vector<ResultRow>> byOwner;
    for (const ResultRow& r : ResultStore(db, ctx.sessionId()).ofDiscipline(d.DisciplinID)) {
        if (r.bib == 0)
            continue;
        if (const int owner = owners.ownerOf(r, team); owner != 0)
            byOwner[{owner, r.attempt}].push_back(r);
    }
    CheckAmbiguousBibResultsResponse answer;
    ParticipantWire wire(db, d.CompetitionID);
    for (const auto& [key, rows] : byOwner) {
        std::set<QString> values;
        for (const ResultRow& r : rows)
            values.insert(ResultStore::valueText(r.value));
        if (values.size() < 2)
            continue;
        AmbiguousResultType entry;
        entry.Discipline = d;
        entry.Attempt = key.second;
        entry.Competition = Lookup::toWire(Lookup(db).competition(d.CompetitionID));
        if (team) {
            entry.Team = wire.team(key.first);
        } else if (auto a = AthleteStore(db).find(key.first)) {
            entry.Athlete = wire.athlete(*a);
        }
        for (const ResultRow& r : rows)
            entry.AmbiguousBibResults.push_back(AmbiguousBibResultType{r.bib, r.value});
        answer.push_back(std::move(entry));
    }
    return answer;
}

// The athletes of the events by id, each event read at its first need and kept for the rest
// of the call: a list of missing results names most athletes of an event.
using AthletesById = std::map<int, std::map<int, AthleteRow>>;

const AthleteRow* athleteOf(Database& db, int competitionId, AthletesById& athletes, int id) {
    auto event = athletes.find(competitionId);
    if (event == athletes.end()) {
        event = athletes.emplace(competitionId, std::map<int, AthleteRow>{}).first;
        for (AthleteRow& a : AthleteStore(db).all(competitionId))
            event->second.emplace(a.id, std::move(a));
    }
    const auto it = event->second.find(id);
    return it != event->second.end() ? &it->second : nullptr;
}

// Per discipline and heat the participants that have no result yet; the first missing attempt
// is the lowest attempt any of them lacks.
getMissingResultsResponse missingIn(CallContext& ctx, const DisciplinType& d,
                                    AthletesById& athletesOfEvent) {
    Database& db = ctx.db();
    const bool team = isTeamDiscipline(d);
    const int attempts = d.ResultTableType ? d.ResultTableType->ResultsPerRow : 1;
    const ResultOwners owners(db, d.CompetitionID);
    std::map<int, std::set<int>> attemptsOf;
    for (const ResultRow& r : ResultStore(db, ctx.sessionId()).ofDiscipline(d.DisciplinID))
        attemptsOf[owners.ownerOf(r, team)].insert(r.attempt);
    getMissingResultsResponse answer;
    ParticipantWire wire(db, d.CompetitionID);
    for (const ParticipantRow& p : ParticipationStore(db).list(d.DisciplinID)) {
        const auto held = attemptsOf.find(p.participantId);
        if (held != attemptsOf.end() && !held->second.empty())
            continue;
        if (answer.empty() || answer.back().HeatNo != p.heatNo) {
            MissingResultType m;
            m.Discipline = d;
            m.HeatNo = p.heatNo;
            m.ParticipantGroup = ParticipantGroupType{};
            m.ParticipantGroup->FirstMissingAttempt = attempts > 0 ? 1 : 0;
            answer.push_back(std::move(m));
        }
        ParticipantGroupType& group = *answer.back().ParticipantGroup;
        if (team) {
            if (auto t = wire.team(p.participantId))
                group.Teams.push_back(*t);
        } else if (const AthleteRow* a =
                       athleteOf(db, d.CompetitionID, athletesOfEvent, p.participantId)) {
            group.Athletes.push_back(wire.athlete(*a));
        }
    }
    return answer;
}

}  // namespace

void ResultRankingService::install(ServiceHost& host) {
    host.read<drs::getBibRanking>([](CallContext& ctx, int disciplineId, int attempt) {
        Database& db = ctx.db();
        Lookup(db).discipline(disciplineId);
        ResultStore results(db, ctx.sessionId());
        AthleteStore athletes(db);
        getBibRankingResponse answer;
        for (const ResultRow& r : ranksOf(results, disciplineId, attempt))
            answer.push_back(BibRankType{r.value.Rank, bibOf(athletes, r)});
        return answer;
    });

    // Moves the ranks from the start rank on by the offset. Moving forward takes the places of
    // the ranks just before the start rank: their results (and any rank that would fall below
    // 1) are removed, so no two finish positions end up merged.
    host.write<das::shiftRanking>(
        [](CallContext& ctx, int disciplineId, int attempt, int startRank, int offset) {
            Database& db = ctx.db();
            const DisciplinType d = Lookup(db).discipline(disciplineId);
            if (offset == 0)
                return;
            const bool team = isTeamDiscipline(d);
            const ResultOwners owners(db, d.CompetitionID);
            ResultStore results(db, ctx.sessionId());
            for (const ResultRow& r : ranksOf(results, disciplineId, attempt)) {
                const int rank = r.value.Rank;
                const int owner = owners.ownerOf(r, team);
                if (rank >= startRank) {
                    if (rank + offset < 1) {
                        results.remove(d.CompetitionID, r, owner);
                        continue;
                    }
                    ResultType moved = r.value;
                    moved.Rank = rank + offset;
                    results.change(d.CompetitionID, r, moved, owner);
                } else if (offset < 0 && rank >= startRank + offset) {
                    results.remove(d.CompetitionID, r, owner);
                }
            }
        });

    host.read<drs::checkAmbiguousBibResults>([](CallContext& ctx, const IDTypes& ids) {
        CheckAmbiguousBibResultsResponse answer;
        for (const DisciplinType& d : disciplinesOf(ctx.db(), ids, 0, true)) {
            for (AmbiguousResultType& a : ambiguousIn(ctx, d))
                answer.push_back(std::move(a));
        }
        return answer;
    });

    host.read<drs::getMissingResults>([](CallContext& ctx, const IDTypes& ids, int competitionId) {
        if (ids.empty() && competitionId != 0)
            Lookup(ctx.db()).competition(competitionId);
        getMissingResultsResponse answer;
        AthletesById athletes;
        for (const DisciplinType& d : disciplinesOf(ctx.db(), ids, competitionId)) {
            for (MissingResultType& m : missingIn(ctx, d, athletes))
                answer.push_back(std::move(m));
        }
        return answer;
    });
}

}  // namespace plj::server
