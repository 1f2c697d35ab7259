/*
 * Runs the result finder's server queries on the worker. The request kind selects either a lookup
 * of one athlete by barcode or the event's age classes and disciplines. The answer echoes the kind
 * and barcode so that the window can match it to the request.
 */
#include "client/checks/FinderCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

using namespace plj::ws;

void runFinderCommand(HttpTransport* httprio, const TCommRequest* request,
                      std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const TFinderRequest&>(*request);
    auto* answer = new TFinderResponse;
    response.reset(answer);
    answer->kind = req.kind;
    answer->barcode = req.barcode;
    // Without a worker thread the answer carries only the echoed kind and barcode.
    if (curThread == nullptr)
        return;
    const auto drs =
        GetDataRetrievalPortType(false, TCompetitionUrlHolder::instance().getFullUrl(DRS), httprio);
    switch (req.kind) {
        case TFinderRequest::Kind::ByAthleteBarcode:
        case TFinderRequest::Kind::ByBlankBarcode: {
            const bool blank = req.kind == TFinderRequest::Kind::ByBlankBarcode;
            // The kind decides which of the two barcode arguments gets the barcode; the other one
            // gets 0.
            const getAthleteInfoResponse found = drs->getAthleteInfo(
                0, req.competitionId, blank ? req.barcode : 0, blank ? 0 : req.barcode);
            answer->athlete = found.Athlete;
            // Set to 0 when the server reports no competition.
            answer->athleteCompetitionId = found.Competition ? found.Competition->ID : 0;
            break;
        }
        case TFinderRequest::Kind::Choices:
            answer->ageClasses = drs->getAgeClasses(req.competitionId, std::nullopt);
            answer->disciplines = drs->getDisciplines(req.competitionId, std::nullopt, 0);
            break;
    }
}

}  // namespace plj::client
