/*
 * Runs one age-class request on a worker thread and picks the service call by its kind: loading
 * uses the data-retrieval port, create, modify and remove use the competition-management port, all
 * for the current competition. The TAgeResponse built from the request is installed in response
 * before anything else, so the caller gets it even when curThread is null and no call is made.
 */
#include "client/disciplines/AgeClassCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/disciplines/TAgeResponse.h"
#include "client/shell/CurrentCompetition.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

void AgeClassCommands::execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                               std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    // The request is cast without a check, so only TAgeRequest objects may reach this command.
    const auto& req = static_cast<const TAgeRequest&>(*request);
    auto* answer = new TAgeResponse(req);
    response.reset(answer);
    if (curThread == nullptr)
        return;
    auto& urls = TCompetitionUrlHolder::instance();
    switch (req.kind) {
        case agk_Load:
            answer->ageClasses = ws::GetDataRetrievalPortType(false, urls.getFullUrl(DRS), httprio)
                                     ->getAgeClasses(getCompetitionId(true), std::nullopt);
            break;
        case agk_Create: {
            const auto created =
                ws::GetCompetitionManagementPortType(false, urls.getFullUrl(CMS), httprio)
                    ->createAgeClass(req.info, getCompetitionId(true));
            // The new id is set only when the answer carries an AgeClass; otherwise createdId
            // keeps its default.
            if (created.AgeClass)
                answer->createdId = created.AgeClass->AgeClassID;
            break;
        }
        case agk_Modify:
            ws::GetCompetitionManagementPortType(false, urls.getFullUrl(CMS), httprio)
                ->modifyAgeClass(req.ageClassId, req.info);
            break;
        case agk_Remove:
            ws::GetCompetitionManagementPortType(false, urls.getFullUrl(CMS), httprio)
                ->removeAgeClass(req.ageClassId);
            break;
    }
}

}  // namespace plj::client
