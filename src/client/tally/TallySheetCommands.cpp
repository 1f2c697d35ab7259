/*
 * Runs the tally window's requests on the command thread: execute creates the response and
 * dispatches to load or store. load resolves the discipline (by id or by barcode), the
 * participant, the participant list, and the attempt's stored result with its tally text. store
 * writes the total as the attempt's result and then writes the counts text under the tally key.
 */
#include "client/tally/TallySheetCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/results/DisciplineInfo.h"
#include "client/shell/CurrentCompetition.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/SoapError.h"

namespace plj::client {

namespace {

using namespace plj::ws;

QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

void load(HttpTransport* httprio, const TTallySheetRequest& req, TTallySheetResponse& answer) {
    const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
    const int event = getCompetitionId(true);
    getDisciplineInfoResponse found;
    answer.participantId = req.participantId;
    // A scanned sheet names discipline and participant by barcode. The participant barcode is
    // looked up as a team or an athlete depending on the discipline's result table, and the id
    // stays 0 when the lookup finds nothing.
    if (req.disciplineBarcode != 0) {
        found = drs->getDisciplineInfo(0, event, req.disciplineBarcode);
        const bool team = found.Disciplin && found.Disciplin->ResultTableType &&
                          found.Disciplin->ResultTableType->Team;
        answer.participantId = 0;
        if (found.Disciplin && team) {
            const getTeamInfoResponse t = drs->getTeamInfo(0, event, req.participantBarcode);
            answer.participantId = t.Team ? t.Team->TeamID : 0;
        } else if (found.Disciplin) {
            const getAthleteInfoResponse a =
                drs->getAthleteInfo(0, event, 0, req.participantBarcode);
            answer.participantId = a.Athlete ? a.Athlete->AthleteID : 0;
        }
    } else {
        found = drs->getDisciplineInfo(req.disciplineId, 0, 0);
    }
    // Without a discipline, the answer carries only the kind and the participant id.
    if (!found.Disciplin)
        return;
    // This check applies to the id path too, so a discipline of another competition fails the
    // whole load.
    if (found.Disciplin->CompetitionID != event)
        throw SoapError(QStringLiteral("Disziplin gehört nicht zu aktueller Veranstaltung"));
    answer.discipline = found.Disciplin;
    const int disciplineId = found.Disciplin->DisciplinID;
    const bool team = found.Disciplin->ResultTableType && found.Disciplin->ResultTableType->Team;
    answer.participants = drs->getDisciplinParticipants(disciplineId, 0);
    const getResultTableResponse table = drs->getResultTable(disciplineId);

    // The values come back by position, with the result format first and the tally text second, so
    // the tally key is appended only after the format key.
    std::vector<UiInfoKey> keys{UiInfoKey{TDisciplineInfo::kResultFormatKey, disciplineId}};
    // Attempt 0 or an unresolved participant leaves stored empty, and then no tally text is read.
    if (req.attempt >= 1 && answer.participantId != 0)
        answer.stored =
            TallySheetCommands::resultOf(table.Results, answer.participantId, team, req.attempt);
    if (answer.stored)
        keys.push_back(UiInfoKey{TallySheetCommands::kTallyKey, answer.stored->ResultID});
    const getUiInfosResponse values = drs->getUiInfos(keys);
    answer.resultFormat = !values.empty() ? values[0].Value : QString();
    if (answer.stored && values.size() >= 2)
        answer.tallyText = values[1].Value;
}

void store(HttpTransport* httprio, const TTallySheetRequest& req, TTallySheetResponse& answer) {
    const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
    // The participant id goes into the team slot or the athlete slot, and the other slot gets 0.
    const setResultResponse stored = das->setResult(
        req.disciplineId, 0, std::nullopt, req.team ? 0 : req.participantId,
        req.team ? req.participantId : 0, TallySheetCommands::resultFor(req.total), req.attempt);
    answer.resultId = stored.ResultID;
    // The counts text is written only when the service returned a result id.
    if (stored.ResultID != 0)
        GetCompetitionManagementPortType(false, url(CMS), httprio)
            ->setUiInfo(TallySheetCommands::kTallyKey, req.tallyText, stored.ResultID, false);
}

}  // namespace

std::optional<AssignedResultType> TallySheetCommands::resultOf(
    const std::vector<AssignedResultType>& results, int participantId, bool team, int attempt) {
    for (const AssignedResultType& r : results) {
        if (r.Attempt != attempt)
            continue;
        // For teams, only the first listed team id is compared, and the first match in the table
        // wins.
        const int owner = team ? (r.TeamId.empty() ? 0 : r.TeamId.front()) : r.AthleteId;
        if (owner == participantId)
            return r;
    }
    return std::nullopt;
}

ResultType TallySheetCommands::resultFor(int total) {
    ResultType result;
    result.Type_ = ResultValueType::Distance;
    // The points total is carried in the distance field, so a total of 37 is stored as
    // DistanceInMeter 37.
    result.DistanceInMeter = total;
    return result;
}

void TallySheetCommands::execute(HttpTransport* httprio, const TCommRequest* request,
                                 std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const TTallySheetRequest&>(*request);
    auto* answer = new TTallySheetResponse;
    response.reset(answer);
    answer->kind = req.kind;
    answer->participantId = req.participantId;
    // Without a thread, the response only echoes the kind and the participant id.
    if (curThread == nullptr)
        return;
    // LoadAndPrint loads the same way as Load; the echoed kind lets the caller tell them apart.
    if (req.kind == TTallySheetRequest::Store)
        store(httprio, req, *answer);
    else
        load(httprio, req, *answer);
}

}  // namespace plj::client
