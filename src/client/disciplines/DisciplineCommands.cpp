/*
 * Runs the discipline window's requests against the web services on the communication thread.
 * Loading reads the age classes, the disciplines and each discipline's UI information from the
 * data retrieval service. Create, modify and remove go to the competition management service.
 * Create and modify then write the result type and format as UI information, because wireInfo
 * sends neither of them. The answer object is handed to the caller before any call is made, so the
 * caller gets it even when no thread is given.
 */
#include "client/disciplines/DisciplineCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/disciplines/DisciplineWarnings.h"
#include "client/disciplines/TDisciplinResponse.h"
#include "client/results/ResultFormat.h"
#include "client/shell/CurrentCompetition.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

namespace {

using namespace plj::ws;

QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

// Keys are gathered in discipline order, each discipline adding its own uiInfoKeys(). The reading
// below takes values 3*i to 3*i+2 for discipline i, so the two line up only when every discipline
// adds three keys.
void load(HttpTransport* httprio, TDisciplinResponse& answer) {
    const int event = getCompetitionId(true);
    const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
    answer.ageClasses = drs->getAgeClasses(event, std::nullopt);
    std::vector<UiInfoKey> keys;
    for (const DisciplinType& d : drs->getDisciplines(event, std::nullopt, 0)) {
        answer.disciplines.push_back(TDisciplineInfo::fromDisciplin(d));
        const auto own = answer.disciplines.back().uiInfoKeys();
        keys.insert(keys.end(), own.begin(), own.end());
    }
    // When there are no disciplines, or none of them has keys, the UI-info call is skipped and
    // every discipline keeps its defaults.
    if (keys.empty())
        return;
    const getUiInfosResponse values = drs->getUiInfos(keys);
    // One answer per key, in the order asked; a short answer leaves the defaults.
    const auto value = [&](std::size_t i) {
        return i < values.size() ? values[i].Value : QString();
    };
    // For a pair of disciplines, discipline 1 reads values 3, 4 and 5.
    for (std::size_t i = 0; i < answer.disciplines.size(); ++i) {
        answer.disciplines[i].applyUiInfos(value(3 * i), value(3 * i + 1), value(3 * i + 2));
    }
}

// The result type and format of the discipline, kept as its UI information.
void storeResultType(CompetitionManagementPortType& cms, const TDisciplineInfo& info, int id) {
    // id is the discipline's id. For a created discipline it is 0 when the server's answer carried
    // no discipline.
    cms.setUiInfo(TDisciplineInfo::kResultTypeKey, ResultValueTypeToUIInfo(info.resultValueType),
                  id, false);
    cms.setUiInfo(TDisciplineInfo::kResultFormatKey, ResultFormatToUIInfo(info.resultFormat), id,
                  false);
}

}  // namespace

// The table type carries team and results per row, with an empty third member. The record's id,
// value type and format are not copied.
DisciplinInfoType DisciplineCommands::wireInfo(const TDisciplineInfo& info) {
    DisciplinInfoType wire;
    wire.Name = info.name;
    wire.ResultAssignment = info.resultAssignment;
    wire.ResultTableType = ResultTableType{info.team, info.resultsPerRow, QString()};
    wire.AgeClassID = info.ageClassId;
    wire.SquadAssignment = info.squadAssignment;
    wire.maxParticipantsPerHeat = info.maxParticipantsPerHeat;
    return wire;
}

void DisciplineCommands::execute(HttpTransport* httprio, const TCommRequest* request,
                                 std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    // The request must be a TDisciplinRequest. The cast does not check this.
    const auto& req = static_cast<const TDisciplinRequest&>(*request);
    auto* answer = new TDisciplinResponse(req);
    response.reset(answer);
    // Without a thread nothing is sent, and the caller gets an answer built from the request
    // without any loaded data.
    if (curThread == nullptr)
        return;
    switch (req.kind) {
        case drk_Load:
            load(httprio, *answer);
            break;
        case drk_Create: {
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            const createDisciplinResponse created =
                cms->createDisciplin(wireInfo(req.info), getCompetitionId(true));
            // 0 when the answer holds no discipline. The UI information is then still stored with
            // id 0.
            answer->createdId = created.Disciplin ? created.Disciplin->DisciplinID : 0;
            storeResultType(*cms, req.info, answer->createdId);
            break;
        }
        case drk_Modify: {
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            const int id = req.info.disciplineId;
            // Each force bit the request carries is passed on. The result-type force is also sent
            // as set when the value type did not change, so only a real type change can be refused
            // for it.
            const modifyDisciplinResponse changed = cms->modifyDisciplin(
                id, wireInfo(req.info), req.hasFlag(dff_Modify), req.hasFlag(dff_AgeClass),
                req.hasFlag(dff_ReassignResults), req.hasFlag(dff_RemoveAssignedResults),
                !req.changedValueType || req.hasFlag(dff_ChangeResultType));
            // Warnings may be absent, and mixedAgeClasses then keeps its default.
            if (changed.Warnings)
                answer->mixedAgeClasses = changed.Warnings->MixedAgeClassesWarning;
            storeResultType(*cms, req.info, id);
            break;
        }
        case drk_Remove: {
            const auto cms = GetCompetitionManagementPortType(false, url(CMS), httprio);
            // Removal passes only the remove and schedule-item force bits.
            cms->removeDisciplin(req.info.disciplineId, req.hasFlag(dff_Remove),
                                 req.hasFlag(dff_RemoveScheduleItems));
            break;
        }
    }
}

}  // namespace plj::client
