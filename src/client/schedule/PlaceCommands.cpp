/*
 * Runs the place window's service calls on the command thread's worker. execute reads the
 * PlaceRequestData of a TDPRequest and fills a TDPResponse. It loads through the data-retrieval
 * service, or creates, modifies or removes a place through the competition-management service. The
 * helpers build the service URL, the place's name-and-comment record and the discipline id list
 * from the request.
 */
#include "client/schedule/PlaceCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/schedule/TDPRequest.h"
#include "client/schedule/TDPResponse.h"
#include "client/shell/CurrentCompetition.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

namespace {

using namespace plj::ws;

QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

DisciplinePlaceInfoDataType placeInfo(const PlaceRequestData& r) {
    DisciplinePlaceInfoDataType info;
    info.Name = r.name;
    info.Comment = r.comment;
    return info;
}

IDTypes ids(const QList<int>& list) {
    return IDTypes(list.begin(), list.end());
}

}  // namespace

void PlaceCommands::execute(HttpTransport* httprio, const TCommRequest* request,
                            std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const TDPRequest&>(*request);
    auto* answer = new TDPResponse(req);
    // The response is set before the thread check, so the caller gets a response built from the
    // request even when no thread runs the calls.
    response.reset(answer);
    if (curThread == nullptr)
        return;
    const PlaceRequestData& r = req.data;
    switch (r.kind) {
        case dpk_Load: {
            const int event = getCompetitionId(true);
            const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
            // A filter asks for the places of one discipline, whatever its event.
            answer->places = r.filterDisciplineId != 0
                                 ? drs->getDisciplinePlaces(0, r.filterDisciplineId, 0)
                                 : drs->getDisciplinePlaces(event, 0, 0);
            // The discipline list is always for the current event, even when the places are
            // filtered by a discipline.
            answer->disciplines = drs->getDisciplines(event, std::nullopt, 0);
            break;
        }
        case dpk_Create: {
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            const createDisciplinePlaceResponse created = cms->createDisciplinePlace(
                placeInfo(r), ids(r.disciplineIds), getCompetitionId(true));
            // createdId is set only when the answer carries a place; otherwise it keeps the
            // response's default.
            if (created.DisciplinePlace)
                answer->createdId = created.DisciplinePlace->DisciplinePlaceId;
            break;
        }
        case dpk_Modify: {
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            // The force bit is passed on as a bool, asking the server to drop the affected
            // schedule items too.
            cms->modifyDisciplinePlace(r.placeId, placeInfo(r), ids(r.disciplineIds),
                                       r.hasFlag(dpf_ForceRemoveScheduleItems));
            break;
        }
        case dpk_Remove: {
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            cms->removeDisciplinePlace(r.placeId, r.hasFlag(dpf_ForceRemoveScheduleItems));
            break;
        }
        // An unknown kind returns the response untouched.
        default:
            break;
    }
}

}  // namespace plj::client
