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
    ResultOwners(Database& db, int competitionId);

    int holderOfBib(int bib) const;
    int teamOf(int athleteId) const;
    int ownerOf(const ResultRow& row, bool teamDiscipline) const;

private:
    std::map<int, int> bibHolders_;
    std::map<int, int> teams_;
};

}  // namespace plj::server
