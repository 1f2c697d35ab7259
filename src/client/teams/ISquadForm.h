#pragma once

namespace plj::client {

// The squad window (role SquadForm) as other windows use it.
class ISquadForm {
public:
    virtual ~ISquadForm() = default;
    // Shows the squad in the window's detail group.
    virtual void showSquad(int squadId) = 0;
    // Lists the squads of the age class (0: all) not yet assigned to the discipline.
    virtual void showDisc(int disciplineId, int ageClassId) = 0;
};

}  // namespace plj::client
