/*
 * Runs the cup requests on the SOAP worker thread by turning each TCupRequest into web-service
 * calls. execute creates a TCupResponse from the request data and installs it in response before
 * any call. It then hands the request to one helper per cup window. Each helper switches on the
 * request kind and calls the cup retrieval service (CRS), the cup setup service (CSS) or, for
 * loading events, the data retrieval service. Loaded data lands in fields of the response.
 */
#include "client/cups/CupCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/cups/CustomColImport.h"
#include "client/cups/TCupRequest.h"
#include "client/cups/TCupResponse.h"
#include "protocol/CupRetrievalPortType.h"
#include "protocol/CupSetupPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

namespace {

using namespace plj::ws;

// Every port is created anew per call, from the full URL that the shared TCompetitionUrlHolder
// gives for that service.
QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

std::shared_ptr<CupRetrievalPortType> crs(HttpTransport* http) {
    return GetCupRetrievalPortType(false, url(CRS), http);
}
std::shared_ptr<CupSetupPortType> css(HttpTransport* http) {
    return GetCupSetupPortType(false, url(CSS), http);
}

// Copies the ids in list order, duplicates included.
IDTypes idList(const QList<int>& ids) {
    return IDTypes(ids.begin(), ids.end());
}

// Field order matters: name, then the minimum team participations, then the minimum athlete
// participations.
CupInfoDataType cupInfo(const CupRequestData& r) {
    return CupInfoDataType{r.name, r.minTeamParticipations, r.minAthleteParticipations};
}

// Only cup_Load reads data. It fills both the event list and the cups, and sets cupsLoaded so the
// receiver can tell a loaded empty list from no load. The other kinds only change the server, and
// unknown kinds do nothing.
void cupWindow(HttpTransport* http, const CupRequestData& r, TCupResponse& answer) {
    switch (r.kind) {
        case cup_Load:
            answer.events = GetDataRetrievalPortType(false, url(DRS), http)->getCompetitions();
            answer.cups = crs(http)->getCups(0);
            answer.cupsLoaded = true;
            break;
        case cup_Create:
            css(http)->createCup(cupInfo(r));
            break;
        case cup_Modify:
            css(http)->modifyCup(r.cupId, cupInfo(r));
            break;
        case cup_Remove:
            css(http)->removeCup(r.cupId);
            break;
        case cup_AssignEvents:
            css(http)->assignCompetitions(r.cupId, idList(r.ids));
            break;
        case cup_RemoveEvents:
            css(http)->removeCompetitions(r.cupId, idList(r.ids), r.force);
            break;
        default:
            break;
    }
}

void columnWindow(HttpTransport* http, const CupRequestData& r, TCupResponse& answer) {
    switch (r.kind) {
        case col_Load:
            answer.columns = crs(http)->getCustomCupColumns(r.cupId, r.itemType);
            break;
        case col_Create:
            // A new column carries its item type; modifying a column sends only its name and order
            // index.
            css(http)->addCustomColumn(r.cupId,
                                       CustomColumnInfoType{{r.name, r.orderIndex}, r.itemType});
            break;
        case col_Modify:
            css(http)->modifyCustomColumn(r.columnId,
                                          CustomColumnInfoDataType{r.name, r.orderIndex});
            break;
        case col_Remove:
            css(http)->removeCustomColumn(r.columnId, r.force);
            break;
        default:
            break;
    }
}

void itemWindow(HttpTransport* http, const CupRequestData& r, TCupResponse& answer) {
    // Relies on the kind values: every kind up to item_LoadAthletes counts as a load, so the load
    // kinds must stay before the change kinds.
    const bool load = r.kind <= item_LoadAthletes;
    // A full load, or a load without a chosen cup (cupId 0), refreshes the cup list. Without a cup
    // nothing else can be loaded, so item_LoadTeams with cupId 0 returns only the cups.
    if (load && (r.fullLoad || r.cupId == 0)) {
        answer.cups = crs(http)->getCups(0);
        answer.cupsLoaded = true;
    }
    if (load && r.cupId == 0)
        return;
    switch (r.kind) {
        case item_LoadAgeClasses:
            answer.ageClasses = crs(http)->getCupAgeClasses(r.cupId);
            break;
        case item_LoadTeams:
            answer.teams = crs(http)->getCupTeams(r.cupId, r.ageClassFilter);
            // The age classes for the filter choice are fetched only on a full load, so a filter
            // change costs a single call.
            if (r.fullLoad)
                answer.filterAgeClasses = crs(http)->getCupAgeClasses(r.cupId);
            break;
        case item_LoadAthletes:
            // The custom columns are fetched together with the athletes, so the rows can be built
            // with one cell per column.
            answer.columns = crs(http)->getCustomCupColumns(r.cupId, CupItemType::Athlete);
            answer.athletes = crs(http)->getCupAthletes(r.cupId, r.ageClassFilter, r.teamFilter);
            if (r.fullLoad) {
                answer.filterTeams = crs(http)->getCupTeams(r.cupId, 0);
                answer.filterAgeClasses = crs(http)->getCupAgeClasses(r.cupId);
            }
            break;
        case item_ModifyAgeClass: {
            AgeClassInfoType info;
            info.Name = r.name;
            // Only Name is set; every other field of the info keeps its default.
            css(http)->modifyCupAgeClass(r.itemId, info, {});
            break;
        }
        case item_ModifyTeam:
            css(http)->modifyCupTeam(r.itemId, TeamInfoDataType{r.name}, {});
            break;
        case item_ModifyAthlete:
            css(http)->modifyCupAthlete(r.itemId, r.athleteInfo, r.customValues);
            break;
        case item_MoveEntries:
            // Moves the listed entries under the cup item itemId. The split below detaches them
            // again within cupId.
            css(http)->assignCompItemToCupMaster(r.itemType, idList(r.ids), r.itemId);
            break;
        case item_SplitEntries:
            css(http)->removeCompItemFromCupMaster(r.itemType, r.cupId, idList(r.ids));
            break;
        case item_MarkCompleted:
            css(http)->markCompletionState(idList(r.ids), r.completed);
            break;
        case item_MarkAllCompleted:
            css(http)->markAllCompleted(r.itemType, r.cupId);
            break;
        case item_FlipNames:
            css(http)->flipCupAthleteNames(idList(r.ids));
            break;
        default:
            break;
    }
}

// The import writes what it can; the response, set before the calls, keeps the messages also
// when a call faults.
void importWindow(HttpTransport* http, const CupRequestData& r, TCupResponse& answer) {
    answer.messages = r.importMessages;
    // The athlete custom columns are read first, because recognise maps the import's columns to
    // their ids and appends its messages to the response.
    const auto columns = crs(http)->getCustomCupColumns(r.cupId, CupItemType::Athlete);
    const std::vector<int> columnIds =
        CustomColImport::recognise(r.importColumns, columns, answer.messages);
    // All completed and pending athletes of the cup are candidates for match, which yields one
    // write per matched import row.
    const auto athletes = crs(http)->getCupAthletes(r.cupId, 0, 0);
    const auto writes = CustomColImport::match(r.importRows, athletes.CompletedCupAthletes,
                                               athletes.PendingCupAthletes, answer.messages);
    const auto setup = css(http);
    for (const CustomColImport::Write& w : writes) {
        // No athlete info is passed, so only the custom cells change. cells pairs the recognised
        // column ids with that row's values.
        setup->modifyCupAthlete(w.cupAthleteId, std::nullopt,
                                CustomColImport::cells(columnIds, r.importRows.at(w.row).values));
    }
}

}  // namespace

void CupCommands::execute(HttpTransport* httprio, const TCommRequest* request,
                          std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    // The request must be a TCupRequest; the cast is not checked.
    const auto& req = static_cast<const TCupRequest&>(*request);
    auto* answer = new TCupResponse(req.data);
    response.reset(answer);
    // Without a thread, the response only echoes the request data and no service is called.
    if (curThread == nullptr)
        return;
    switch (req.data.window) {
        case CupWindow::Cups:
            cupWindow(httprio, req.data, *answer);
            break;
        case CupWindow::Columns:
            columnWindow(httprio, req.data, *answer);
            break;
        case CupWindow::Items:
            itemWindow(httprio, req.data, *answer);
            break;
        case CupWindow::Import:
            importWindow(httprio, req.data, *answer);
            break;
    }
}

}  // namespace plj::client
