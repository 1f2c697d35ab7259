#include "server/services/ResultOwners.h"

#include "server/storage/AthleteStore.h"

namespace plj::server {

ResultOwners::ResultOwners(Database& db, int competitionId) {
    for (const AthleteRow& a : AthleteStore(db).all(competitionId)) {
        teams_[a.id] = a.teamId;
        for (int bib : a.bibs)
            bibHolders_[bib] = a.id;
    }
}

int ResultOwners::holderOfBib(int bib) const {
    auto it = bibHolders_.find(bib);
    return it != bibHolders_.end() ? it->second : 0;
}

int ResultOwners::teamOf(int athleteId) const {
    auto it = teams_.find(athleteId);
    return it != teams_.end() ? it->second : 0;
}

int ResultOwners::ownerOf(const ResultRow& row, bool teamDiscipline) const {
    if (row.athleteId != 0)
        return row.athleteId;
    if (row.teamId != 0)
        return row.teamId;
    const int holder = holderOfBib(row.bib);
    return teamDiscipline ? teamOf(holder) : holder;
}

}  // namespace plj::server
