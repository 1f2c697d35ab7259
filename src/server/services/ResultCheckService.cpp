/*
 * Installs the result check calls. Each handler builds one ResultChecks for the call, so athletes,
 * participant wires and squads read by one check are reused by the next. The covered disciplines
 * come from disciplinesOf, and the per-discipline findings are concatenated into one answer. The
 * event is looked up first only when it decides the disciplines, that is with an empty id list and
 * a non-zero event.
 */
#include "server/services/ResultCheckService.h"

#include "protocol/DataRetrievalPortType.h"
#include "server/services/Lookup.h"
#include "server/services/ResultChecks.h"
#include "server/services/ServiceHost.h"

namespace plj::server {

using namespace plj::ws;

void ResultCheckService::install(ServiceHost& host) {
    host.read<drs::getAthletesWithoutValidSingleResults>([](CallContext& ctx, const IDTypes& ids) {
        ResultChecks checks(ctx.db(), ctx.sessionId());
        // Event 0 is passed, so an empty id list yields no disciplines and an empty answer.
        return checks.withoutValidResult(checks.disciplinesOf(ids, 0));
    });

    // A list of providers (event 0), or with an empty list the whole event.
    host.read<drs::getMissingResults>([](CallContext& ctx, const IDTypes& ids, int competitionId) {
        // With ids given, competitionId plays no part in disciplinesOf.
        if (ids.empty() && competitionId != 0)
            Lookup(ctx.db()).competition(competitionId);
        ResultChecks checks(ctx.db(), ctx.sessionId());
        getMissingResultsResponse answer;
        for (const DisciplinType& d : checks.disciplinesOf(ids, competitionId)) {
            for (MissingResultType& m : checks.missing(d))
                answer.push_back(std::move(m));
        }
        return answer;
    });

    host.read<drs::checkResultRankingPlausibility>(
        [](CallContext& ctx, const IDTypes& ids, int competitionId) {
            if (ids.empty() && competitionId != 0)
                Lookup(ctx.db()).competition(competitionId);
            ResultChecks checks(ctx.db(), ctx.sessionId());
            checkResultRankingPlausibilityResponse answer;
            for (const DisciplinType& d : checks.disciplinesOf(ids, competitionId)) {
                for (RankingIssueType& issue : checks.rankGaps(d))
                    answer.push_back(std::move(issue));
            }
            return answer;
        });

    // Everything the other checks find, each item under its own type: ambiguous bib results,
    // athletes without a valid single result, missing results, rank gaps.
    host.read<drs::checkResultPlausibility>(
        [](CallContext& ctx, const IDTypes& ids, int competitionId) {
            if (ids.empty() && competitionId != 0)
                Lookup(ctx.db()).competition(competitionId);
            ResultChecks checks(ctx.db(), ctx.sessionId());
            // The discipline list is computed once and walked by each check in turn, so the answer
            // holds all ambiguous results first, then athletes, missing results and rank gaps.
            const std::vector<DisciplinType> disciplines = checks.disciplinesOf(ids, competitionId);
            checkResultPlausibilityResponse answer;
            for (const DisciplinType& d : disciplines) {
                for (const AmbiguousResultType& a : checks.ambiguous(d))
                    answer.push_back(AnyMessage::of(a));
            }
            // Athletes are checked over all disciplines together, not per discipline, so each
            // appears once.
            for (const AthleteWithoutValidResultType& a : checks.withoutValidResult(disciplines))
                answer.push_back(AnyMessage::of(a));
            for (const DisciplinType& d : disciplines) {
                for (const MissingResultType& m : checks.missing(d))
                    answer.push_back(AnyMessage::of(m));
            }
            for (const DisciplinType& d : disciplines) {
                for (const RankingIssueType& issue : checks.rankGaps(d))
                    answer.push_back(AnyMessage::of(issue));
            }
            return answer;
        });
}

}  // namespace plj::server
