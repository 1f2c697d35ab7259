/*
 * Runs the server calls of the finish-order capture on the worker thread. execute builds the
 * answer, copies the fields the form needs back (kind, rank, reload, row) and puts it into
 * response before any call, so the answer exists even when a later call throws. It then picks one
 * path by kind. Load reads the discipline, its participants and the bib ranking. StoreRank writes
 * one place's bibs and gathers data for warnings. Shift only asks the server to move the ranking,
 * and the form reads everything again afterwards.
 */
#include "client/bibs/BibOrderCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/CurrentCompetition.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

namespace {

using namespace plj::ws;

QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

QList<int> listOf(const std::vector<int>& bibs) {
    return QList<int>(bibs.begin(), bibs.end());
}

void load(HttpTransport* httprio, const TAqBibOrderRequest& req, TAqBibOrderResponse& answer) {
    const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
    answer.discipline = drs->getDisciplineInfo(req.disciplineId, 0, 0).Disciplin;
    answer.participants = drs->getDisciplinParticipants(req.disciplineId, 0);
    answer.ranking = drs->getBibRanking(req.disciplineId, req.attempt);
}

// The old bibs lose their result first, then every new bib gets the rank; the participant
// each was attributed to is fetched with all of its bibs, for the warnings of the answer.
void storeRank(HttpTransport* httprio, const TAqBibOrderRequest& req, TAqBibOrderResponse& answer) {
    const auto das = GetDataAquisitionPortType(false, url(DAS), httprio);
    const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
    // Every old bib loses its result before any new bib is stored, so a bib in both lists is
    // cleared and then set again. Example: old {12, 7} and new {7} clears 12 and 7, then gives 7
    // the rank.
    for (int bib : req.oldBibs)
        das->setResult(req.disciplineId, bib, false, std::nullopt, 0, 0, std::nullopt, req.attempt);
    ResultType rank;
    rank.Type_ = ResultValueType::Rank;
    rank.Rank = req.rank;
    const int event = getCompetitionId(true);
    for (int bib : req.newBibs) {
        const setResultResponse stored =
            das->setResult(req.disciplineId, bib, false, std::nullopt, 0, 0, rank, req.attempt);
        answer.storedBibs.append(bib);
        if (stored.NotAParticipantWarning)
            answer.notParticipants.append(bib);
        // The server returns the id of the participant it attributed the bib to. req.team decides
        // whether that id is read as a team or as an athlete.
        const int id = stored.AthleteTeamIDret;
        if (req.team) {
            const getTeamInfoResponse team = drs->getTeamInfo(id, 0, 0);
            answer.found[bib] = RankParticipant{id, team.Team ? team.Team->Name : QString()};
            // For a team, the bibs are collected from every athlete that getAthletes returns for
            // the team in the event.
            QList<int> bibs;
            for (const AthleteType& a :
                 drs->getAthletes(event, 0, id, 0, std::nullopt, std::nullopt, 0))
                bibs += listOf(a.Bib);
            answer.bibsOfParticipant[bib] = bibs;
        } else {
            const getAthleteInfoResponse athlete = drs->getAthleteInfo(id, 0, 0, 0);
            answer.found[bib] = RankParticipant{
                id, athlete.Athlete ? BibRankList::displayName(*athlete.Athlete) : QString()};
            answer.bibsOfParticipant[bib] =
                athlete.Athlete ? listOf(athlete.Athlete->Bib) : QList<int>{};
        }
    }
    // The ranking is read again after storing, so that stored() in the form can check the other
    // places against the participants' bibs.
    answer.ranking = drs->getBibRanking(req.disciplineId, req.attempt);
}

}  // namespace

void BibOrderCommands::execute(HttpTransport* httprio, const TCommRequest* request,
                               std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    // This cast is valid only because this command thread carries nothing but TAqBibOrderRequest
    // objects.
    const auto& req = static_cast<const TAqBibOrderRequest&>(*request);
    auto* answer = new TAqBibOrderResponse;
    response.reset(answer);
    answer->kind = req.kind;
    answer->rank = req.rank;
    answer->reload = req.reload;
    answer->row = req.row;
    // Without a worker no service call is made, and the answer holds only the copied fields.
    if (curThread == nullptr)
        return;
    switch (req.kind) {
        case TAqBibOrderRequest::StoreRank:
            storeRank(httprio, req, *answer);
            return;
        case TAqBibOrderRequest::Shift:
            GetDataAquisitionPortType(false, url(DAS), httprio)
                ->shiftRanking(req.disciplineId, req.attempt, req.rank, req.offset);
            return;
        default:
            load(httprio, req, *answer);
            return;
    }
}

}  // namespace plj::client
