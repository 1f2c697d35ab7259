#pragma once

#include <QList>
#include <vector>

#include "protocol/types/ParticipantTypes.h"

namespace plj::client {

// The team window (role TeamForm) as other windows use it.
class ITeamForm {
public:
    virtual ~ITeamForm() = default;

    // The team of the selected row (0: none); read after showing the window modally.
    virtual int getSelected() const = 0;
    // The selected rows (drops on clubs, competition lists and squads).
    virtual QList<int> getSelectedIds() const = 0;
    virtual std::vector<plj::ws::TeamType> getSelectedTeams() const = 0;
    // Lists the teams of the age class not yet in the team discipline's list.
    virtual void showDisc(int disciplineId, int ageClassId) = 0;
    virtual void discParticipantsUpdated(int disciplineId) = 0;
};

}  // namespace plj::client
