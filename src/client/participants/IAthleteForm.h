#pragma once

#include "protocol/types/ParticipantTypes.h"

#include <QList>

#include <memory>

namespace plj::client {

// The athlete window (role AthleteForm) as other windows use it.
class IAthleteForm {
public:
    virtual ~IAthleteForm() = default;

    // Shows the athlete, listing the given team (0: every athlete).
    virtual void showAthlete(int athleteId, int teamId) = 0;
    // Lists the members of a team.
    virtual void showTeamMembers(int teamId) = 0;
    // Lists the athletes of an age class not yet in a discipline's list.
    virtual void showDisc(int disciplineId, int ageClassId) = 0;
    // Selects and shows a listed athlete; reports when it is not listed.
    virtual void selectAthlete(int athleteId) = 0;
    // Starts a new athlete carrying the blank barcode.
    virtual void createNewAthleteWithBarcode(int blankBarcodeId) = 0;
    // Copies of a listed athlete, by id or by its own barcode number; none when not listed.
    virtual std::unique_ptr<plj::ws::AthleteType> getCachedAthleteByID(int athleteId) const = 0;
    virtual std::unique_ptr<plj::ws::AthleteType> getCachedAthlete(int barcode) const = 0;
    // The ids of the selected rows in list order (for drops on other windows).
    virtual QList<int> getSelectedIds() const = 0;
    // The participants of a discipline changed.
    virtual void discParticipantsUpdated(int disciplineId) = 0;
    // Checks the team rules of the event (the participant import, the browser).
    virtual void checkParticipantContraints(bool reportSuccess) = 0;
    // Starts the search over the list (Ctrl+F).
    virtual void search() = 0;
};

}  // namespace plj::client
