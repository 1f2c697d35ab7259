/*
 * Runs the check window's three read-only server checks for the given providers on the worker and
 * builds their display rows there. This way the window receives text rows ready to show.
 */
#include "client/checks/ResultCheckCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

using namespace plj::ws;

void runResultCheckCommand(HttpTransport* httprio, const TCommRequest* request,
                           std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const TResultCheckRequest&>(*request);
    auto* answer = new TResultCheckResponse;
    response.reset(answer);
    // Without a worker thread the response stays empty.
    if (curThread == nullptr)
        return;
    const auto drs =
        GetDataRetrievalPortType(false, TCompetitionUrlHolder::instance().getFullUrl(DRS), httprio);
    const getAthletesWithoutValidSingleResultsResponse athletes =
        drs->getAthletesWithoutValidSingleResults(req.providerIds);
    const getMissingResultsResponse missing = drs->getMissingResults(req.providerIds, 0);
    const checkResultRankingPlausibilityResponse gaps =
        drs->checkResultRankingPlausibility(req.providerIds, 0);
    answer->athletes = ResultCheckRows::athleteRows(athletes);
    // Missing results and ranking gaps are merged into one warning list, with the missing results
    // first.
    answer->warnings = ResultCheckRows::warningRows(missing, gaps);
}

}  // namespace plj::client
