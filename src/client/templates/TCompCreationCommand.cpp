/*
 * Supplies the command callback that runs an event creation on a worker thread. It always sets
 * response to a fresh TCompCreationResponse first, so the caller gets an answer of the expected
 * type even when no work is done. It then casts the request, builds service proxies on the
 * worker's transport at the event address, and stores the result of createCompetition.
 */
#include "client/templates/TCompCreationCommand.h"

#include "client/templates/TCompCreationRequest.h"
#include "client/templates/TCompCreationResponse.h"
#include "client/templates/TCompetitionCreation.h"
#include "client/templates/TTemplateServiceProxies.h"

namespace plj::client::templates {

TCommandEvent TCompCreationCommand::handler() {
    return [](ws::HttpTransport* httprio, const TCommRequest* request,
              std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
        auto owned = std::make_unique<TCompCreationResponse>();
        TCompCreationResponse* answer = owned.get();
        // The response is set before the early return, so a missing thread still yields an empty
        // TCompCreationResponse.
        response = std::move(owned);
        if (curThread == nullptr)
            return;
        // The reference form of dynamic_cast throws std::bad_cast when the request is of another
        // type.
        const auto& req = dynamic_cast<const TCompCreationRequest&>(*request);
        TTemplateServiceProxies proxies(httprio, TTemplateServiceProxies::eventAddress);
        TCompetitionCreation creation(proxies.services(), *req.type, req.settings);
        answer->result = creation.createCompetition();
    };
}

}  // namespace plj::client::templates
