/*
 * Runs a CupResultRequest against the web services on the worker thread and fills a
 * CupResultResponse. execute creates the response and hands it to the caller before any service
 * call. Load reads the cups and, for a chosen cup, its aggregator nodes, the top-level discipline
 * each node takes from the open event, that event's aggregator templates and the labels of the
 * nodes. The other kinds each make one setup or management call.
 */
#include "client/cups/CupResultCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/cups/CupResultResponse.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/CupRetrievalPortType.h"
#include "protocol/CupSetupPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

namespace {

using namespace plj::ws;

QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

void load(HttpTransport* http, const CupResultRequest& r, CupResultResponse& answer) {
    answer.cups = GetCupRetrievalPortType(false, url(CRS), http)->getCups(0);
    // Set right after the first call, so the window can tell an empty cup list that was read from
    // one that never arrived.
    answer.cupsLoaded = true;
    if (r.cupId == 0)
        return;
    answer.nodes = GetCupRetrievalPortType(false, url(CRS), http)->getCupAggregators(r.cupId);
    auto drs = GetDataRetrievalPortType(false, url(DRS), http);
    std::vector<UiInfoKey> keys;
    for (const AggregatorTreeNodeType& node : answer.nodes) {
        keys.push_back(UiInfoKey{QStringLiteral("Label"), node.ID});
        for (const DisciplinType& d : drs->getToplevelSourceDisciplines(node.ID)) {
            // Each node keeps at most the first discipline that comes from the open event; with
            // eventId 0, no node keeps one.
            if (d.CompetitionID == r.eventId && r.eventId != 0) {
                answer.topLevel.push_back({node.ID, d.DisciplinID, d.CompetitionID});
                break;
            }
        }
    }
    answer.templates = drs->getResultAggregators(r.eventId, std::nullopt, std::nullopt);
    // Labels are requested only when there are nodes.
    if (!keys.empty())
        answer.labels = drs->getUiInfos(keys);
}

}  // namespace

void CupResultCommands::execute(HttpTransport* httprio, const TCommRequest* request,
                                std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& r = static_cast<const CupResultRequest&>(*request);
    auto* answer = new CupResultResponse(r);
    // The caller owns the answer before any call, so if a call fails, the lists read up to then
    // stay with the caller.
    response.reset(answer);
    // Without a thread, the empty answer is returned and no service is called.
    if (curThread == nullptr)
        return;
    switch (r.kind) {
        case CupResultRequest::Load:
            load(httprio, r, *answer);
            break;
        case CupResultRequest::Promote:
            GetCupSetupPortType(false, url(CSS), httprio)
                ->promoteToCupAggregator(r.aggregatorId, r.cupId, r.resolveParameters);
            break;
        case CupResultRequest::Demote:
            GetCupSetupPortType(false, url(CSS), httprio)->demoteCupAggregator(r.aggregatorId);
            break;
        case CupResultRequest::Connect:
            answer->connected =
                GetCompetitionManagementPortType(false, url(CMS), httprio)
                    ->connectProviderToResultAggregator(r.aggregatorId, r.providerId);
            break;
    }
}

}  // namespace plj::client
