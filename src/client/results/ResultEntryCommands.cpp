/*
 * Runs the service calls of result entry on the worker thread. execute builds a TResultResponse
 * that echoes the request's kind, store data and athlete. It then stores one result through the
 * data acquisition service, or assigns the athlete to the discipline and reloads, or only reloads.
 * Loading lists the event's disciplines with their heats that still miss results. When the request
 * names a discipline by id or barcode, loading also fetches that discipline's participants, result
 * table, unit pattern and UI infos. A discipline of another event throws SoapError.
 */
#include "client/results/ResultEntryCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/CurrentCompetition.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/DisciplinSetupPortType.h"
#include "protocol/SoapError.h"

namespace plj::client {

namespace {

using namespace plj::ws;

// Every service address comes from the shared URL holder, so the calls go to the services of the
// competition set there.
QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

void load(HttpTransport* httprio, const TResultRequest& req, TResultResponse& answer) {
    // The current competition id; the discipline looked up below must belong to it.
    const int event = getCompetitionId(true);
    const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
    for (const DisciplinType& d : drs->getDisciplines(event, std::nullopt, 0))
        answer.disciplines.push_back(TDisciplineInfo::fromDisciplin(d));
    // Missing results are matched to the listed disciplines by id. A missing result without a
    // discipline is skipped, and a heat number is kept once per discipline because insert ignores
    // duplicates.
    for (const MissingResultType& m : drs->getMissingResults({}, event)) {
        for (TDisciplineInfo& d : answer.disciplines) {
            if (m.Discipline && d.disciplineId == m.Discipline->DisciplinID)
                d.heatsWithMissingResults.insert(m.HeatNo);
        }
    }
    // Without an id or a barcode only the discipline list is loaded, and discipline, participants
    // and results stay empty.
    if (req.disciplineId == 0 && req.disciplineBarcode == 0)
        return;
    // A barcode takes precedence over an id. The barcode lookup passes the event, while the id
    // lookup passes only the id.
    const getDisciplineInfoResponse found =
        req.disciplineBarcode != 0 ? drs->getDisciplineInfo(0, event, req.disciplineBarcode)
                                   : drs->getDisciplineInfo(req.disciplineId, 0, 0);
    // Rejects a discipline the service did not return and one of another event, so a scanned list
    // of another competition is never loaded.
    if (!found.Disciplin || found.Disciplin->CompetitionID != event)
        throw SoapError(QStringLiteral("Disziplin gehört nicht zu aktueller Veranstaltung"));
    TDisciplineInfo info = TDisciplineInfo::fromDisciplin(*found.Disciplin);
    if (found.Disciplin->ResultTableType)
        answer.unitPattern = found.Disciplin->ResultTableType->ResultUnitPattern;
    answer.participants = drs->getDisciplinParticipants(info.disciplineId, 0);
    answer.results = drs->getResultTable(info.disciplineId).Results;
    const getUiInfosResponse values = drs->getUiInfos(info.uiInfoKeys());
    // A missing UI info value reads as an empty string, so a short answer is never indexed past
    // its end.
    const auto value = [&](std::size_t i) {
        return i < values.size() ? values[i].Value : QString();
    };
    info.applyUiInfos(value(0), value(1), value(2));
    // info was built afresh from getDisciplineInfo, so it takes the missing-result heats gathered
    // above from the matching list entry.
    for (const TDisciplineInfo& d : answer.disciplines) {
        if (d.disciplineId == info.disciplineId)
            info.heatsWithMissingResults = d.heatsWithMissingResults;
    }
    answer.discipline = std::move(info);
}

// By bib the form with removeAmbiguousResults (true, as typed results settle the bib's
// ambiguity); otherwise the short form.
setResultResponse store(HttpTransport* httprio, int disciplineId, const ResultStore& s) {
    const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
    if (s.bib != 0)
        return das->setResult(disciplineId, s.bib, true, s.laneHeat, s.athleteId, s.teamId,
                              s.result, s.attempt);
    return das->setResult(disciplineId, 0, s.laneHeat, s.athleteId, s.teamId, s.result, s.attempt);
}

}  // namespace

void ResultEntryCommands::execute(HttpTransport* httprio, const TCommRequest* request,
                                  std::unique_ptr<TCommResponse>& response,
                                  TSoapThread* curThread) {
    // The cast relies on the request being a TResultRequest.
    const auto& req = static_cast<const TResultRequest&>(*request);
    auto* answer = new TResultResponse;
    // The response is handed over before any service call, so it already holds the echoed fields
    // if a call below throws.
    response.reset(answer);
    answer->kind = req.kind;
    answer->store = req.store;
    answer->athleteId = req.athleteId;
    // Without a worker thread only the echoed fields are returned and no service is called.
    if (curThread == nullptr)
        return;
    switch (req.kind) {
        case TResultRequest::Store:
            answer->stored = store(httprio, req.disciplineId, req.store);
            return;
        case TResultRequest::AddAthlete: {
            const auto dss = GetDisciplinSetupPortType(false, url(DSS), httprio);
            // The assignment runs before the load, so the reloaded participant list already
            // contains the athlete.
            dss->assignAthleteToHeat(req.athleteId, req.disciplineId, 1, false);
            load(httprio, req, *answer);
            return;
        }
        // Load, LoadAndPrint, GoToAthlete and GoToTeam all just load; the receiver tells them
        // apart by the echoed kind.
        default:
            load(httprio, req, *answer);
            return;
    }
}

}  // namespace plj::client
