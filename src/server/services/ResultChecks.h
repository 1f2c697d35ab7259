#pragma once

#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "protocol/types/AllTypes.h"
#include "server/services/ParticipantWire.h"
#include "server/storage/AthleteStore.h"

namespace plj::server {

class Database;

// The checks that find what is still wrong with the results of some result providers: results
// that several bibs make ambiguous, athletes without any valid single result, participants still
// lacking results, and gaps in captured finish orders. One object serves one call; it keeps the
// athletes of the events it has read.
class ResultChecks {
public:
    ResultChecks(Database& db, QString sessionId) : db_(db), sessionId_(std::move(sessionId)) {}

    // The disciplines a check covers: the listed providers (an aggregator stands for the
    // disciplines at the source end of its inputs), each once, or with an empty list every
    // discipline of the event (none for event 0).
    std::vector<plj::ws::DisciplinType> disciplinesOf(const plj::ws::IDTypes& ids,
                                                      int competitionId);

    plj::ws::CheckAmbiguousBibResultsResponse ambiguous(const plj::ws::DisciplinType& d);
    plj::ws::getMissingResultsResponse missing(const plj::ws::DisciplinType& d);
    plj::ws::checkResultRankingPlausibilityResponse rankGaps(const plj::ws::DisciplinType& d);
    // Over all single disciplines given together: an athlete counts once, however many of them
    // he takes part in.
    plj::ws::getAthletesWithoutValidSingleResultsResponse withoutValidResult(
        const std::vector<plj::ws::DisciplinType>& disciplines);

    static bool isTeamDiscipline(const plj::ws::DisciplinType& d);
    static bool isValid(const plj::ws::ResultType& r);
    // The number of results a participant owes: up to and including the first result that ends
    // his series (did not start, withdrew, gave up, disqualified), else every attempt.
    static int attemptsOwed(const std::map<int, plj::ws::ResultType>& byAttempt, int attempts);

private:
    const AthleteRow* athlete(int competitionId, int id);
    ParticipantWire& wire(int competitionId);

    Database& db_;
    QString sessionId_;
    std::map<int, std::map<int, AthleteRow>> athletes_;
    std::map<int, std::unique_ptr<ParticipantWire>> wires_;
    std::map<int, plj::ws::SquadType> squads_;
};

}  // namespace plj::server
