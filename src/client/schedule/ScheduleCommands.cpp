/*
 * Runs the schedule window's service calls for one request. Loading fetches the current event's
 * age classes, squads, schedule and places and its linked running-order document. Saving sends a
 * batch of schedule changes, and the remove-link request clears the document link. execute fills a
 * TScheduleResponse made from the request kind and reads the event id once for every kind. The two
 * keys name the UI-info entries that hold the document's path and kind.
 */
#include "client/schedule/ScheduleCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/schedule/TScheduleRequest.h"
#include "client/schedule/TScheduleResponse.h"
#include "client/shell/CurrentCompetition.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

using namespace plj::ws;

const QString ScheduleCommands::kDocumentPathKey = QStringLiteral("Comp_TeamScheduleDocPath");
const QString ScheduleCommands::kDocumentTypeKey = QStringLiteral("Comp_TeamScheduleDocType");

namespace {

QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

}  // namespace

void ScheduleCommands::execute(HttpTransport* httprio, const TCommRequest* request,
                               std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& r = static_cast<const TScheduleRequest&>(*request);
    auto* answer = new TScheduleResponse(r.kind);
    // The response is set before the thread check, so the caller always gets one of the requested
    // kind.
    response.reset(answer);
    if (curThread == nullptr)
        return;
    const int event = getCompetitionId(true);
    switch (r.kind) {
        case sck_Load: {
            const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
            answer->ageClasses = drs->getAgeClasses(event, std::nullopt);
            // The squads, filtered by age class, are only used to collect their ids.
            const getSquadsResponse squads = drs->getSquads(event, r.ageClassFilter, 0);
            answer->schedule = drs->getSquadSchedule(event, 0);
            const getPossibleDisciplinePlacesResponse all =
                drs->getPossibleDisciplinePlaces(event, {});
            // Of the event-wide answer only the first element's places are kept.
            if (!all.empty())
                answer->allPlaces = all.front().DisciplinePlaces;
            IDTypes ids;
            for (const SquadType& s : squads.Squads)
                ids.push_back(s.SquadID);
            // Squad places are fetched only when there is a squad; otherwise squadPlaces keeps its
            // default.
            if (!ids.empty())
                answer->squadPlaces = drs->getPossibleDisciplinePlaces(0, ids);
            answer->documentPath = drs->getUiInfo(kDocumentPathKey, event).Value;
            answer->documentType = drs->getUiInfo(kDocumentTypeKey, event).Value;
            break;
        }
        case sck_Save: {
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            for (const ScheduleChange& change : r.changes) {
                // The changes are sent one at a time, in order. A place map id means setting the
                // item; a remove id is looked at only when the place map id is 0; a change with
                // both at 0 sends nothing.
                if (change.placeMapId != 0) {
                    ScheduleItemInfoDataType info;
                    info.Time = change.time;
                    cms->setScheduleItem(info, change.squadId, change.placeMapId);
                } else if (change.removeId != 0) {
                    cms->removeScheduleItem(change.removeId);
                }
            }
            break;
        }
        case sck_RemoveLink: {
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            // Clearing the link means writing empty strings under both keys.
            cms->setUiInfo(kDocumentPathKey, QString(), event, false);
            cms->setUiInfo(kDocumentTypeKey, QString(), event, false);
            break;
        }
        default:
            break;
    }
}

}  // namespace plj::client
