#pragma once

namespace plj::client {

// The athletes window (role AthleteForm) after a participant import in the browser: checks
// the participant constraints of the event.
class IParticipantCheck {
public:
    virtual ~IParticipantCheck() = default;
    virtual void checkParticipantContraints(bool reportSuccess) = 0;
};

}  // namespace plj::client
