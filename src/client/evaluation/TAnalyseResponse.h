/*
 * One answer type serves both request kinds. It keeps a copy of its request so finished can tell
 * the kind, discipline and provider it belongs to. The fields are grouped by kind, and the form
 * reads the tree group in showTree and the list group in showList.
 */
#pragma once

#include <vector>

#include "client/backend/TCommResponse.h"
#include "client/evaluation/AnalyseRows.h"
#include "client/evaluation/TAnalyseRequest.h"
#include "client/results/ResultFormat.h"
#include "protocol/types/AllTypes.h"

namespace plj::client {

// The answer to a TAnalyseRequest.
class TAnalyseResponse : public TCommResponse {
public:
    // Copies the request, so the answer does not depend on the request object's lifetime.
    explicit TAnalyseResponse(const TAnalyseRequest& request) : request(request) {}
    TAnalyseRequest request;
    // Tree.
    std::vector<ws::DisciplinType> disciplines;
    // showTree builds a tree only when this is set.
    bool withTree = false;
    ws::getResultAggregatorTreeResponse tree;
    ws::getResultAggregatorsResponse templates;
    ws::getGlobalParametersResponse parameters;
    ws::getUiInfosResponse labels;
    // Result list.
    ResultFormat format = ResultFormat::Default;
    bool team = false;
    int resultColumns = 0;
    std::vector<AnalyseRow> rows;
    ws::CheckAmbiguousBibResultsResponse ambiguous;
    // A non-empty list makes showList open the team member warning.
    ws::checkParticipantConstraintsResponse invalidParticipants;
    // Cup lists: what the cup still lacks.
    bool pendingAgeClasses = false;
    bool pendingTeams = false;
    bool pendingAthletes = false;
};

}  // namespace plj::client
