#include "server/services/ResultRankingService.h"

#include <algorithm>

#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/services/Lookup.h"
#include "server/services/ResultChecks.h"
#include "server/services/ResultOwners.h"
#include "server/services/ServiceHost.h"
#include "server/storage/AthleteStore.h"
#include "server/storage/ResultStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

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
            const bool team = ResultChecks::isTeamDiscipline(d);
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
        ResultChecks checks(ctx.db(), ctx.sessionId());
        CheckAmbiguousBibResultsResponse answer;
        for (const DisciplinType& d : checks.disciplinesOf(ids, 0)) {
            for (AmbiguousResultType& a : checks.ambiguous(d))
                answer.push_back(std::move(a));
        }
        return answer;
    });
}

}  // namespace plj::server
