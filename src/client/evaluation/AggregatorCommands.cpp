/*
 * Runs the service calls behind the aggregator editor's requests. execute casts the request to
 * TAggregatorRequest and installs a TAggregatorResponse that carries it. Then, by request kind, it
 * does one of three things: loads the discipline's aggregator tree with the templates, global
 * parameters and labels; creates or modifies an aggregator instance and then writes its label and
 * visibility flags as UI infos; or removes a list of aggregators. loadLabels walks the returned
 * trees to build the UI info keys, and writeUiInfos sends only the fields the request sets.
 */
#include "client/evaluation/AggregatorCommands.h"

#include <algorithm>
#include <functional>

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/evaluation/TAggregatorResponse.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client::AggregatorCommands {

namespace {

using namespace plj::ws;

QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

// Each optional field is sent only when the request sets it, so an unset field leaves the stored
// value alone. A set flag is stored as "true" when true and as an empty string when false.
void writeUiInfos(CompetitionManagementPortType& cms, const TAggregatorRequest& req, int id) {
    if (req.label)
        cms.setUiInfo(QStringLiteral("Label"), *req.label, id, false);
    if (req.visAnalysis) {
        cms.setUiInfo(QStringLiteral("ResAgg_VisAnalysis"),
                      *req.visAnalysis ? QStringLiteral("true") : QString(), id, false);
    }
    if (req.visCertificate) {
        cms.setUiInfo(QStringLiteral("ResAgg_VisCertificate"),
                      *req.visCertificate ? QStringLiteral("true") : QString(), id, false);
    }
}

}  // namespace

// A depth-first walk over every tree. A node reached again through another output connection is
// visited only once; seen tracks ids by linear search. Each node adds two keys, its "Label" and a
// key with an empty name, in that order. Example: a tree of node 5 with child 7 gives (Label,5),
// (empty,5), (Label,7), (empty,7).
getUiInfosResponse loadLabels(DataRetrievalPortType& drs,
                              const getResultAggregatorTreeResponse& trees) {
    std::vector<UiInfoKey> keys;
    std::vector<int> seen;
    std::function<void(const AggregatorTreeNodeType&)> visit =
        [&](const AggregatorTreeNodeType& node) {
            if (std::find(seen.begin(), seen.end(), node.ID) != seen.end())
                return;
            seen.push_back(node.ID);
            keys.push_back(UiInfoKey{QStringLiteral("Label"), node.ID});
            keys.push_back(UiInfoKey{QString(), node.ID});
            for (const auto& child : node.OutputConnections)
                visit(child);
        };
    for (const auto& top : trees)
        visit(top);
    // With no nodes at all, no service call is made and the response is empty.
    if (keys.empty())
        return {};
    return drs.getUiInfos(keys);
}

void execute(HttpTransport* httprio, const TCommRequest* request,
             std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const TAggregatorRequest&>(*request);
    // The response is installed before anything runs, so the caller gets one that carries the
    // request even when curThread is null and no call is made.
    auto* answer = new TAggregatorResponse(req);
    response.reset(answer);
    if (curThread == nullptr)
        return;
    switch (req.kind) {
        case ark_Load: {
            const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
            answer->tree = drs->getResultAggregatorTree(req.discipline.disciplineId, 0);
            answer->templates = drs->getResultAggregators(req.eventId, std::nullopt, std::nullopt);
            answer->parameters = drs->getGlobalParameters(req.eventId);
            answer->labels = loadLabels(*drs, answer->tree);
            break;
        }
        case ark_Create: {
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            const assignResultAggregatorResponse created =
                cms->assignResultAggregator(req.instance);
            // A reply without a created aggregator leaves createdId at 0, and writeUiInfos then
            // runs against id 0.
            answer->createdId =
                created.CreatedResultAggregator ? created.CreatedResultAggregator->ID : 0;
            if (created.Warnings)
                answer->mixedAgeClasses = created.Warnings->MixedAgeClassesWarning;
            // The UI infos can only be written after creation, because the new aggregator's id is
            // known only from the reply.
            writeUiInfos(*cms, req, answer->createdId);
            break;
        }
        case ark_Modify: {
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            const modifyAssignedResultAggregatorResponse changed =
                cms->modifyAssignedResultAggregator(req.aggregatorId, req.instance);
            if (changed.Warnings)
                answer->mixedAgeClasses = changed.Warnings->MixedAgeClassesWarning;
            writeUiInfos(*cms, req, req.aggregatorId);
            break;
        }
        case ark_Remove: {
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            // Consumers were collected after their inputs: removing from the end never leaves
            // an aggregator without its only input.
            for (auto it = req.removeIds.rbegin(); it != req.removeIds.rend(); ++it)
                cms->removeResultAggregator(*it, false);
            break;
        }
    }
}

}  // namespace plj::client::AggregatorCommands
