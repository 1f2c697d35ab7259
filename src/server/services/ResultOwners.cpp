/*
 * Answers who a result counts for within one event. The public constructor reads every athlete up
 * front and leaves db_ null, so anything not read answers 0. onDemand keeps the database and fills
 * the mutable maps one query at a time, caching each answer, a 0 included.
 */
#include "server/services/ResultOwners.h"

#include "server/storage/AthleteStore.h"

namespace plj::server {

ResultOwners::ResultOwners(Database& db, int competitionId) {
    for (const AthleteRow& a : AthleteStore(db).all(competitionId)) {
        // An athlete may hold several bibs; if two athletes list the same bib, the one read last
        // keeps it.
        teams_[a.id] = a.teamId;
        for (int bib : a.bibs)
            bibHolders_[bib] = a.id;
    }
}

ResultOwners ResultOwners::onDemand(Database& db, int competitionId) {
    return ResultOwners(&db, competitionId);
}

int ResultOwners::holderOfBib(int bib) const {
    auto it = bibHolders_.find(bib);
    if (it != bibHolders_.end())
        return it->second;
    if (db_ == nullptr)
        return 0;
    const int holder = AthleteStore(*db_).holderOfBib(competitionId_, bib);
    // A 0 is cached too, so an unknown bib is looked up only once.
    bibHolders_.emplace(bib, holder);
    return holder;
}

int ResultOwners::teamOf(int athleteId) const {
    auto it = teams_.find(athleteId);
    if (it != teams_.end())
        return it->second;
    if (db_ == nullptr)
        return 0;
    // Only an athlete of this event counts, as when all of them are read.
    const std::optional<AthleteRow> athlete = AthleteStore(*db_).find(athleteId);
    const int team = athlete && athlete->competitionId == competitionId_ ? athlete->teamId : 0;
    teams_.emplace(athleteId, team);
    return team;
}

int ResultOwners::ownerOf(const ResultRow& row, bool teamDiscipline) const {
    if (row.athleteId != 0)
        return row.athleteId;
    if (row.teamId != 0)
        return row.teamId;
    const int holder = holderOfBib(row.bib);
    // A holder of 0 goes on to teamOf(0), so an unheld bib yields 0 in both kinds of discipline.
    return teamDiscipline ? teamOf(holder) : holder;
}

}  // namespace plj::server
