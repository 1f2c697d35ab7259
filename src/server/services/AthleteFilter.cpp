/*
 * Builds the filter of getAthletes step by step. Each setter with a non-zero id checks that id
 * against the event and stores a set or a value. matches then tests one stored athlete row against
 * every stored criterion. The setters must run before matches and may run in any order. A 0
 * argument leaves its criterion unset, so that criterion lets every row pass.
 */
#include "server/services/AthleteFilter.h"

#include <algorithm>

#include "server/services/FaultCatalog.h"
#include "server/services/Lookup.h"
#include "server/services/ParticipantLookup.h"
#include "server/storage/ParticipationStore.h"
#include "server/storage/TeamStore.h"

namespace plj::server {

using namespace plj::ws;

bool AthleteFilter::nameMatches(const std::optional<StringSearchType>& search,
                                const QString& name) {
    // A search whose text is only blanks counts as no search: Name "  " finds every name.
    if (!search || search->Name.trimmed().isEmpty())
        return true;
    return name.trimmed().compare(search->Name.trimmed(), search->CaseSensitive
                                                              ? Qt::CaseSensitive
                                                              : Qt::CaseInsensitive) == 0;
}

AthleteFilter& AthleteFilter::ageClass(int ageClassId) {
    if (ageClassId == 0)
        return *this;
    // Called only for its check of the age class within the event; its result is not kept.
    Lookup(db_).ageClass(competitionId_, ageClassId);
    // The set exists even when it stays empty, so an age class without teams lets no athlete pass,
    // unlike an unset filter.
    teams_.emplace();
    for (const TeamRow& t : TeamStore(db_).all(competitionId_)) {
        if (t.ageClassId == ageClassId)
            teams_->insert(t.id);
    }
    return *this;
}

AthleteFilter& AthleteFilter::team(int teamId) {
    if (teamId != 0)
        team_ = ParticipantLookup(db_).team(competitionId_, teamId).id;
    return *this;
}

AthleteFilter& AthleteFilter::bib(int bib) {
    bib_ = bib;
    return *this;
}

AthleteFilter& AthleteFilter::names(const std::optional<StringSearchType>& givenName,
                                    const std::optional<StringSearchType>& surName) {
    givenName_ = givenName;
    surName_ = surName;
    return *this;
}

AthleteFilter& AthleteFilter::notIn(int disciplineId) {
    if (disciplineId == 0)
        return *this;
    const DisciplinType d = Lookup(db_).discipline(disciplineId);
    if (d.CompetitionID != competitionId_)
        FaultCatalog::raise(FaultCatalog::DisciplineMissing, {QString::number(disciplineId)});
    // In a team discipline the list holds team ids, so matches compares the athlete's team instead
    // of the athlete.
    excludesTeams_ = d.ResultTableType && d.ResultTableType->Team;
    excluded_.emplace();
    for (const ParticipantRow& p : ParticipationStore(db_).list(disciplineId))
        excluded_->insert(p.participantId);
    return *this;
}

bool AthleteFilter::matches(const AthleteRow& row) const {
    if (teams_ && teams_->count(row.teamId) == 0)
        return false;
    if (team_ != 0 && row.teamId != team_)
        return false;
    if (bib_ != 0 && std::find(row.bibs.begin(), row.bibs.end(), bib_) == row.bibs.end())
        return false;
    if (!nameMatches(givenName_, row.givenName) || !nameMatches(surName_, row.surName))
        return false;
    if (excluded_) {
        // Key 0 (an athlete without team in a team discipline) is never excluded.
        const int key = excludesTeams_ ? row.teamId : row.id;
        if (key != 0 && excluded_->count(key) != 0)
            return false;
    }
    return true;
}

}  // namespace plj::server
