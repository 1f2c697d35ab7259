#include "client/templates/TCompCreationCommand.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/templates/TCompCreationRequest.h"
#include "client/templates/TCompCreationResponse.h"
#include "client/templates/TCompetitionCreation.h"
#include "client/templates/TTemplateServiceProxies.h"

namespace plj::client::templates {

namespace {

QString addressOf(ws::PortType port) {
    TCompetitionUrlHolder& urls = TCompetitionUrlHolder::instance();
    switch (port) {
        case ws::PortType::DataRetrieval:
            return urls.getFullUrl(DRS);
        case ws::PortType::UiStore:
            return urls.getFullUrl(UIS);
        default:
            return urls.getFullUrl(CMS);
    }
}

}  // namespace

TCommandEvent TCompCreationCommand::handler() {
    return [](ws::HttpTransport* httprio, const TCommRequest* request,
              std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
        auto* answer = new TCompCreationResponse;
        response.reset(answer);
        if (curThread == nullptr)
            return;
        const auto& req = dynamic_cast<const TCompCreationRequest&>(*request);
        TTemplateServiceProxies proxies(httprio, addressOf);
        TCompetitionCreation creation(proxies.services(), *req.type, req.settings);
        answer->result = creation.createCompetition();
    };
}

}  // namespace plj::client::templates
