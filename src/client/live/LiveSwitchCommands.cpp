/*
 * Runs one live-switch request on a communication thread. A store writes the switch's UI
 * information for the object through the competition management service, and a load reads it
 * through the data retrieval service. Each response echoes the key, the object and the mode, so
 * the widget can match it to what it shows.
 */
#include "client/live/LiveSwitchCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client::LiveSwitchCommands {

void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
             std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const TLiveSwitchRequest&>(*request);
    auto* answer = new TLiveSwitchResponse;
    response.reset(answer);
    answer->key = req.key;
    answer->objectId = req.objectId;
    answer->store = req.store;
    // Without a thread the response carries only the echoed fields, with on left false.
    if (curThread == nullptr)
        return;
    auto& holder = TCompetitionUrlHolder::instance();
    if (req.store) {
        const auto cms =
            plj::ws::GetCompetitionManagementPortType(false, holder.getFullUrl(CMS), httprio);
        // Off is stored as an empty value, which a later load reads as not published, like every
        // value other than kOn.
        cms->setUiInfo(req.key, req.on ? LiveKeys::kOn : QString(), req.objectId, false);
        answer->on = req.on;
        return;
    }
    const auto drs = plj::ws::GetDataRetrievalPortType(false, holder.getFullUrl(DRS), httprio);
    answer->on = drs->getUiInfo(req.key, req.objectId).Value == LiveKeys::kOn;
}

}  // namespace plj::client::LiveSwitchCommands
