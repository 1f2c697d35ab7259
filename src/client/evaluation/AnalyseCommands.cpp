/*
 * Runs the analysis window's requests. execute installs a TAnalyseResponse carrying the request,
 * then takes one of two paths. The tree path loads the event's disciplines and, for a chosen
 * discipline, the aggregator tree with templates, global parameters and labels, in the same way
 * the aggregator editor loads them. The list path loads one result provider's table and its
 * checks, gathers the matching participants, and turns them into rows through AnalyseRows.
 */
#include "client/evaluation/AnalyseCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/evaluation/AggregatorCommands.h"
#include "client/evaluation/TAnalyseResponse.h"
#include "client/results/AggregatorResultFormat.h"
#include "protocol/CupRetrievalPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client::AnalyseCommands {

namespace {

using namespace plj::ws;

QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

void loadTree(DataRetrievalPortType& drs, const TAnalyseRequest& req, TAnalyseResponse& answer) {
    answer.disciplines = drs.getDisciplines(req.eventId, std::nullopt, 0);
    // A discipline id of 0 yields only the discipline list; withTree is not set.
    if (req.disciplineId == 0)
        return;
    answer.withTree = true;
    answer.tree = drs.getResultAggregatorTree(req.disciplineId, 0);
    answer.templates = drs.getResultAggregators(req.eventId, std::nullopt, std::nullopt);
    answer.parameters = drs.getGlobalParameters(req.eventId);
    answer.labels = AggregatorCommands::loadLabels(drs, answer.tree);
}

void loadList(HttpTransport* httprio, DataRetrievalPortType& drs, const TAnalyseRequest& req,
              TAnalyseResponse& answer) {
    answer.format = getResultFormatForAgg(drs, req.providerId);
    const getResultTableResponse table = drs.getResultTable(req.providerId);
    // A table without a type counts as non-team and leaves the unit pattern empty.
    answer.team = table.ResultTableType && table.ResultTableType->Team;
    const QString pattern =
        table.ResultTableType ? table.ResultTableType->ResultUnitPattern : QString();
    answer.ambiguous = drs.checkAmbiguousBibResults({req.providerId});
    answer.invalidParticipants = drs.checkParticipantConstraints({req.providerId}, req.eventId);
    std::vector<AnalyseParticipant> participants;
    // Node type 3 with a cup id takes its participants from the cup service's finishers. Every
    // other case uses the event's teams or athletes.
    if (req.nodeType == 3 && req.cupId != 0) {
        const auto crs = GetCupRetrievalPortType(false, url(CRS), httprio);
        if (answer.team) {
            // The team branch fills no pending athletes, so pendingAthletes keeps whatever the
            // response started with.
            const getFinisherTeamsResponse finishers = crs->getFinisherTeams(req.cupId);
            participants = AnalyseRows::ofCupTeams(finishers.Teams);
            answer.pendingAgeClasses = finishers.PendingAgeClasses;
            answer.pendingTeams = finishers.PendingTeams;
        } else {
            const getFinisherAthletesResponse finishers = crs->getFinisherAthletes(req.cupId);
            participants = AnalyseRows::ofFinishers(finishers.Finisher);
            answer.pendingAgeClasses = finishers.PendingAgeClasses;
            answer.pendingTeams = finishers.PendingTeams;
            answer.pendingAthletes = finishers.PendingAthletes;
        }
    } else if (answer.team) {
        participants = AnalyseRows::ofTeams(drs.getTeams(req.eventId, 0, std::nullopt, 0));
    } else {
        participants = AnalyseRows::ofAthletes(
            drs.getAthletes(req.eventId, 0, 0, 0, std::nullopt, std::nullopt, 0));
    }
    // The column count and the rows both derive from the highest attempt in the same table, so
    // every row has exactly that many result cells.
    answer.resultColumns = AnalyseRows::resultColumns(table.Results);
    answer.rows =
        AnalyseRows::build(answer.team, table.Results, participants, answer.format, pattern);
}

}  // namespace

void execute(HttpTransport* httprio, const TCommRequest* request,
             std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const TAnalyseRequest&>(*request);
    auto* answer = new TAnalyseResponse(req);
    response.reset(answer);
    // Without a thread no service is contacted.
    if (curThread == nullptr)
        return;
    const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
    if (req.kind == ank_Tree)
        loadTree(*drs, req, *answer);
    else
        loadList(httprio, *drs, req, *answer);
}

}  // namespace plj::client::AnalyseCommands
