/*
 * Connects competition creation to the command thread: handler returns the callback the thread
 * runs for each request, and create does the work through proxies bound to the worker's transport.
 */
#include "client/templates/creation/TCompCreationCommand.h"

#include "client/templates/creation/TCompCreationRequest.h"
#include "client/templates/creation/TCompCreationResponse.h"
#include "client/templates/creation/TCompetitionCreation.h"
#include "client/templates/creation/TTemplateServiceProxies.h"

namespace plj::client::templates {

TCommandEvent TCompCreationCommand::handler() {
    return [](ws::HttpTransport* httprio, const TCommRequest* request,
              std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
        // The response is set before any work is done, so the caller gets a TCompCreationResponse
        // even when there is no thread or create throws.
        auto owned = std::make_unique<TCompCreationResponse>();
        TCompCreationResponse* answer = owned.get();
        response = std::move(owned);
        if (curThread == nullptr)
            return;
        // A reference dynamic_cast throws std::bad_cast if the request is of another type.
        create(httprio, dynamic_cast<const TCompCreationRequest&>(*request), *answer);
    };
}

void TCompCreationCommand::create(ws::HttpTransport* httprio, const TCompCreationRequest& request,
                                  TCompCreationResponse& answer) {
    TTemplateServiceProxies proxies(httprio, TTemplateServiceProxies::eventAddress);
    answer.result = TCompetitionCreation(proxies.services(), *request.type, request.settings)
                        .createCompetition();
}

}  // namespace plj::client::templates
