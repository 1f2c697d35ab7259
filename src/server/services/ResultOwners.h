#pragma once

#include <map>

#include "server/storage/ResultStore.h"

namespace plj::server {

class Database;

// Whom the results of one event count for: a result held by an athlete or team counts for it;
// a result held by a bib counts for the athlete who holds the bib, or in a team discipline for
// that athlete's team (0 when there is none).
class ResultOwners {
public:
    // Reads every athlete of the event at once: for callers that look at many results.
    ResultOwners(Database& db, int competitionId);
    // Reads only the bibs and athletes asked for, when first asked: for a call about one
    // participant (storing one result must not read the whole event's athletes).
    static ResultOwners onDemand(Database& db, int competitionId);

    int holderOfBib(int bib) const;
    int teamOf(int athleteId) const;
    int ownerOf(const ResultRow& row, bool teamDiscipline) const;

private:
    ResultOwners(Database* db, int competitionId) : db_(db), competitionId_(competitionId) {}

    Database* db_ = nullptr;  // set when read on demand
    int competitionId_ = 0;
    mutable std::map<int, int> bibHolders_;
    mutable std::map<int, int> teams_;
};

}  // namespace plj::server
