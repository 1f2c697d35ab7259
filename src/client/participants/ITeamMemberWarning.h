#pragma once

#include "protocol/types/ResultTypes.h"

namespace plj::client {

// The team member check window (role TeamMemberWarningForm).
class ITeamMemberWarning {
public:
    virtual ~ITeamMemberWarning() = default;
    // Shows the teams that break their age class's rules; an empty list closes the window.
    // The provider ids (none: the whole event) and the event are kept for its reloads.
    virtual void showParticipantWarning(const plj::ws::checkParticipantConstraintsResponse& invalid,
                                        const plj::ws::IDTypes& providerIds, int competitionId) = 0;
};

}  // namespace plj::client
