/*
 * Runs the global parameter requests against the web services. It always creates a Response
 * holding a copy of the request, so that the form's finished handler can tell what an answer
 * belongs to. A nonzero cupId sends Load, Save and Remove to the cup services, and 0 sends them to
 * the event services.
 */
#include "client/parameters/GlobalParameterCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/CupRetrievalPortType.h"
#include "protocol/CupSetupPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client::parameters {

void GlobalParameterCommands::execute(ws::HttpTransport* httprio, const TCommRequest* request,
                                      std::unique_ptr<TCommResponse>& response,
                                      TSoapThread* curThread) {
    // The request must be a GlobalParameterCommands::Request; static_cast does not check this.
    const auto& req = static_cast<const Request&>(*request);
    auto* answer = new Response(req);
    // The response is handed over before any service call. A null thread therefore still yields a
    // Response that carries the request but no data.
    response.reset(answer);
    if (curThread == nullptr)
        return;
    TCompetitionUrlHolder& urls = TCompetitionUrlHolder::instance();
    // cupId selects cup or event. eventId is sent only in the event case and is ignored for a cup.
    const bool cup = req.cupId != 0;
    switch (req.kind) {
        case Kind::Load:
            if (cup) {
                const auto crs = ws::GetCupRetrievalPortType(false, urls.getFullUrl(CRS), httprio);
                answer->parameters = crs->getCupParameters(req.cupId);
                // cupName stays empty when getCup returns no cup.
                if (const ws::getCupResponse c = crs->getCup(req.cupId); c.cup)
                    answer->cupName = c.cup->Name;
            } else {
                answer->parameters =
                    ws::GetDataRetrievalPortType(false, urls.getFullUrl(DRS), httprio)
                        ->getGlobalParameters(req.eventId);
            }
            return;
        case Kind::Save:
            if (cup) {
                // Save sends only the rows listed in changed, not the whole table.
                ws::GetCupSetupPortType(false, urls.getFullUrl(CSS), httprio)
                    ->setCupParameter(req.cupId, req.changed);
            } else {
                ws::GetCompetitionManagementPortType(false, urls.getFullUrl(CMS), httprio)
                    ->setGlobalParameter(req.eventId, req.changed);
            }
            return;
        case Kind::Remove:
            if (cup) {
                // force is passed through, so a repeated request with force set can remove a
                // parameter that is in use.
                ws::GetCupSetupPortType(false, urls.getFullUrl(CSS), httprio)
                    ->removeCupParameter(req.cupId, req.key, req.force);
            } else {
                ws::GetCompetitionManagementPortType(false, urls.getFullUrl(CMS), httprio)
                    ->removeGlobalParameter(req.eventId, req.key, req.force);
            }
            return;
    }
}

}  // namespace plj::client::parameters
