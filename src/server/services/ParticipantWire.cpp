/*
 * Converts athlete, team and club rows into their protocol types for one event. The first builder
 * call that needs lookups runs load(), which reads the event's age classes, clubs, teams, member
 * counts, squads and team-to-squad links into maps once. Later calls build only from those maps.
 * athlete() builds its team and club through the id lookups, so an id outside the event yields no
 * team or club.
 */
#include "server/services/ParticipantWire.h"

#include "server/storage/AgeClassStore.h"

namespace plj::server {

using namespace plj::ws;

void ParticipantWire::load() {
    // The flag makes every later call return at once.
    if (loaded_)
        return;
    loaded_ = true;
    for (const AgeClassRow& row : AgeClassStore(db_).all(competitionId_))
        ageClasses_[row.ageClass.AgeClassID] = row.ageClass;
    for (ClubRow& row : ClubStore(db_).all(competitionId_))
        clubs_[row.id] = std::move(row);
    for (TeamRow& row : TeamStore(db_).all(competitionId_))
        teams_[row.id] = std::move(row);
    memberCounts_ = TeamStore(db_).memberCounts(competitionId_);
    for (SquadRow& row : SquadStore(db_).all(competitionId_))
        squads_[row.id] = std::move(row);
    squadOfTeam_ = SquadStore(db_).squadOfTeams(competitionId_);
}

ClubType ParticipantWire::club(const ClubRow& row) {
    ClubType c;
    c.Name = row.name;
    c.Comment = row.comment;
    c.BillingAddress = row.billingAddress;
    c.ClubId = row.id;
    return c;
}

std::optional<ClubShortType> ParticipantWire::clubShort(int clubId) {
    load();
    auto it = clubs_.find(clubId);
    if (it == clubs_.end())
        return std::nullopt;
    ClubShortType c;
    c.Name = it->second.name;
    c.Comment = it->second.comment;
    c.ClubId = it->second.id;
    return c;
}

TeamType ParticipantWire::team(const TeamRow& row) {
    load();
    TeamType t;
    t.Name = row.name;
    if (auto it = ageClasses_.find(row.ageClassId); it != ageClasses_.end())
        t.AgeClass = it->second;
    // A team with no entry in the counts reports 0.
    t.NoOfAthletes = memberCounts_.count(row.id) != 0 ? memberCounts_.at(row.id) : 0;
    t.BillingClub = clubShort(row.billingClubId);
    if (auto it = squadOfTeam_.find(row.id); it != squadOfTeam_.end()) {
        // at() expects every squad id in the team-to-squad links to be one of the event's loaded
        // squads.
        const SquadRow& squad = squads_.at(it->second);
        t.SquadID = squad.id;
        t.SquadInfo = SquadInfoDataType{squad.orderIndex, squad.customName};
    }
    t.TeamID = row.id;
    t.Barcode = row.barcode;
    return t;
}

std::optional<TeamType> ParticipantWire::team(int teamId) {
    load();
    auto it = teams_.find(teamId);
    if (it == teams_.end())
        return std::nullopt;
    return team(it->second);
}

AthleteType ParticipantWire::athlete(const AthleteRow& row) {
    AthleteType a;
    a.Bib = row.bibs;
    a.Name = AthleteNameType{row.givenName, row.surName};
    a.Gender = row.gender;
    a.YearOfBirth = row.yearOfBirth;
    a.CustomBarcode = row.customBarcode;
    // Uses the id overload, so a team id of 0 or of another event leaves Team empty.
    a.Team = team(row.teamId);
    a.Club = clubShort(row.clubId);
    a.AthleteID = row.id;
    a.Barcode = row.barcode;
    return a;
}

}  // namespace plj::server
