#pragma once

#include <optional>
#include <set>

#include "protocol/types/ParticipantTypes.h"
#include "server/storage/AthleteStore.h"

namespace plj::server {

class Database;

// The filters of getAthletes; each one given as 0 (or a null search) lets every athlete pass,
// the given ones must all match. An id of another event raises the fault for a missing one.
class AthleteFilter {
public:
    AthleteFilter(Database& db, int competitionId) : db_(db), competitionId_(competitionId) {}

    // Athletes whose team has the age class.
    AthleteFilter& ageClass(int ageClassId);
    AthleteFilter& team(int teamId);
    AthleteFilter& bib(int bib);
    AthleteFilter& names(const std::optional<plj::ws::StringSearchType>& givenName,
                         const std::optional<plj::ws::StringSearchType>& surName);
    // Athletes not yet in the discipline's list (in a team discipline: whose team is not).
    AthleteFilter& notIn(int disciplineId);

    bool matches(const AthleteRow& row) const;

    // A name search finds the names equal to its text, surrounding blanks ignored, and letter
    // case unless it asks for it; no search (null or empty text) finds every name. (Its callers
    // look participants up by name and need exact hits.)
    static bool nameMatches(const std::optional<plj::ws::StringSearchType>& search,
                            const QString& name);

private:
    Database& db_;
    int competitionId_;
    std::optional<std::set<int>> teams_;  // teams of the age class
    int team_ = 0;
    int bib_ = 0;
    std::optional<plj::ws::StringSearchType> givenName_;
    std::optional<plj::ws::StringSearchType> surName_;
    std::optional<std::set<int>> excluded_;  // athletes, or teams in a team discipline
    bool excludesTeams_ = false;
};

}  // namespace plj::server
