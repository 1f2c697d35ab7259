#pragma once

#include <QString>
#include <vector>

#include "protocol/types/DisciplineTypes.h"
#include "protocol/types/ParticipantTypes.h"

namespace plj::client {

// One row of the automatic squad creation: a new squad, or an existing one to fill, with the
// teams the preview adds to it.
struct TSquadListItem {
    enum Action { Create = 0, Fill = 1 };
    Action action = Create;
    // For a new squad an empty squad (order index 0) of the age class; else a copy.
    plj::ws::SquadType squad;
    std::vector<plj::ws::TeamType> added;

    int ageClassId() const { return squad.AgeClass ? squad.AgeClass->AgeClassID : 0; }
    int teamCount() const { return int(squad.AssignedTeams.size() + added.size()); }
    int athleteCount() const;
    // The squad's own teams first, then the added ones.
    std::vector<int> teamIds() const;
};

// The limits of the automatic creation. 0 means unlimited for both.
struct SquadPreviewLimits {
    int target = 2;   // "Richtwert Teams pro Riege"
    int maximum = 0;  // "Maximalzahl Teams pro Riege"
    bool fillExisting = true;

    // A limited maximum below the target (or below 1) is raised to it: the spinner cannot go
    // lower than one below the target, and that position means unlimited.
    SquadPreviewLimits clamped() const;
};

// Proposes squads from the teams that have no squad yet, per age class in the given order:
// new squads of about `target` teams that mix large and small teams, existing squads of the
// class filled up towards the new squads' average size, and the rest spread without going over
// `maximum`. Every team ends in at most one row; no row is empty.
class SquadPreview {
public:
    static std::vector<TSquadListItem> compute(const std::vector<plj::ws::AgeClassType>& ageClasses,
                                               const std::vector<plj::ws::TeamType>& teams,
                                               const std::vector<plj::ws::SquadType>& squads,
                                               SquadPreviewLimits limits);

    // The row's texts: "Riege" ("Neu" for a new squad), "Aktion", "#Athleten", then one cell
    // per team ("Name(id)"), the squad's own teams first.
    static QString squadText(const plj::ws::SquadInfoDataType& squad);
    static QStringList rowTexts(const TSquadListItem& row);
};

}  // namespace plj::client
