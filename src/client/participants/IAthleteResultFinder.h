#pragma once

#include "protocol/types/ParticipantTypes.h"

namespace plj::client {

// The athlete result finder (role AthleteResultFinderForm) as the athlete window uses it.
class IAthleteResultFinder {
public:
    virtual ~IAthleteResultFinder() = default;
    // Shows the finder for the athlete, with the age class to filter by (0: none).
    virtual void LoadAthlete(const plj::ws::AthleteType& athlete, int ageClassId) = 0;
    // The athlete was removed (the finder hides when it shows that athlete).
    virtual void AthleteRemoved(int athleteId) = 0;
    // The athlete list was reloaded.
    virtual void reload() = 0;
};

}  // namespace plj::client
