/*
 * Runs the event import on the worker thread: it sends the file's XML to the competition
 * management service and records the new competition's id in the response.
 */
#include "client/imports/CompImportCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/imports/TCompImportRequest.h"
#include "client/imports/TCompImportResponse.h"
#include "protocol/CompetitionManagementPortType.h"

namespace plj::client {

void CompImportCommands::execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                                 std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const TCompImportRequest&>(*request);
    // The response is created and given templateImport before the thread check, so it is of this
    // type even when nothing is sent.
    auto* answer = new TCompImportResponse;
    response.reset(answer);
    answer->templateImport = req.templateImport;
    if (curThread == nullptr)
        return;
    const auto cms = plj::ws::GetCompetitionManagementPortType(
        false, TCompetitionUrlHolder::instance().getFullUrl(CMS), httprio);
    // Without renaming only the file goes over: the server keeps the file's name and date.
    const plj::ws::importCompetitionResponse created =
        req.rename ? cms->importCompetition(req.name, req.date, req.xml)
                   : cms->importCompetition(req.xml);
    answer->competitionId = created.CompetitionID;
}

}  // namespace plj::client
