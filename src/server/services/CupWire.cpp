/*
 * Converts cup rows, columns and cup items into protocol types. Events, columns and per-event
 * ParticipantWire objects are cached in the instance, so each is read at most once while the
 * instance lives. ageClass, team and athlete copy the item's fields, convert its cells through
 * cells, and pair each linked entry that can still be found with its event's wire form. Entries
 * that can no longer be found are dropped.
 */
#include "server/services/CupWire.h"

#include "server/services/Lookup.h"
#include "server/storage/AgeClassStore.h"
#include "server/storage/AthleteStore.h"
#include "server/storage/TeamStore.h"

namespace plj::server {

using namespace plj::ws;

// An unknown event id is also cached, as a default-constructed CompetitionType, so it is looked up
// only once and still yields a value.
CompetitionType CupWire::competition(int competitionId) {
    auto it = competitions_.find(competitionId);
    if (it == competitions_.end()) {
        CompetitionType w;
        if (auto row = CompetitionStore(db_).find(competitionId))
            w = Lookup::toWire(*row);
        it = competitions_.emplace(competitionId, w).first;
    }
    return it->second;
}

CupType CupWire::cup(const CupRow& row) {
    CupType w;
    w.Name = row.name;
    w.MinTeamParticipations = row.minTeamParticipations;
    w.MinAthleteParticipations = row.minAthleteParticipations;
    // Events appear in the same order as the row's competitionIds.
    for (int competitionId : row.competitionIds)
        w.AssignedCompetitions.push_back(competition(competitionId));
    w.CupID = row.id;
    return w;
}

CustomColumnType CupWire::column(const CupColumnRow& row) {
    CustomColumnType w;
    w.Name = row.name;
    w.OrderIndex = row.orderIndex;
    w.ItemType = row.kind;
    w.ID = row.id;
    return w;
}

// A column id with no stored column is cached as an empty optional. Its cell keeps its value but
// has no Column.
std::vector<CustomInformationType> CupWire::cells(const CupItemRow& row) {
    std::vector<CustomInformationType> out;
    for (const auto& [columnId, value] : row.cells) {
        auto it = columns_.find(columnId);
        if (it == columns_.end())
            it = columns_.emplace(columnId, CupColumnStore(db_).find(columnId)).first;
        CustomInformationType w;
        if (it->second)
            w.Column = column(*it->second);
        w.Value = value;
        out.push_back(std::move(w));
    }
    return out;
}

// The ParticipantWire is created on first use and owned by participants_, so the returned
// reference stays valid while this CupWire lives.
ParticipantWire& CupWire::participants(int competitionId) {
    auto& slot = participants_[competitionId];
    if (!slot)
        slot = std::make_unique<ParticipantWire>(db_, competitionId);
    return *slot;
}

CupAgeClassType CupWire::ageClass(const CupItemRow& row) {
    CupAgeClassType w;
    w.Name = row.name;
    // Set to the same fixed value for every cup age class, whatever its linked age classes hold.
    w.MaxTeamMembers = -1;
    w.AgeClassID = row.id;
    w.CustomInformations = cells(row);
    AgeClassStore store(db_);
    for (const CupEntryRow& entry : row.entries) {
        if (auto found = store.find(entry.entryId))
            w.AssignedAgeClasses.push_back({found->ageClass, competition(entry.competitionId)});
    }
    return w;
}

CupTeamType CupWire::team(const CupItemRow& row) {
    CupTeamType w;
    w.TeamID = row.id;
    w.Name = row.name;
    w.CustomInformations = cells(row);
    TeamStore store(db_);
    for (const CupEntryRow& entry : row.entries) {
        if (auto found = store.find(entry.entryId)) {
            // The team's wire form is built by the ParticipantWire of the team's own event, and
            // each pair is labelled with the linked event.
            w.AssignedTeams.push_back({participants(found->competitionId).team(*found),
                                       competition(entry.competitionId)});
        }
    }
    return w;
}

CupAthleteType CupWire::athlete(const CupItemRow& row) {
    CupAthleteType w;
    w.Name = AthleteNameType{row.givenName, row.surName};
    w.Gender = row.gender;
    w.YearOfBirth = row.yearOfBirth;
    w.AthleteID = row.id;
    w.CustomInformations = cells(row);
    AthleteStore store(db_);
    for (const CupEntryRow& entry : row.entries) {
        if (auto found = store.find(entry.entryId)) {
            w.AssignedAthletes.push_back({participants(found->competitionId).athlete(*found),
                                          competition(entry.competitionId)});
        }
    }
    return w;
}

}  // namespace plj::server
