#pragma once

#include "protocol/types/ParticipantTypes.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace plj::client {

// The overview printouts of the participant windows (role ParticipantListPrint).
class IParticipantListPrint {
public:
    virtual ~IParticipantListPrint() = default;
    // The athletes as listed, with the texts of the active filters.
    virtual void printAthleteOverview(const std::vector<plj::ws::AthleteType>& athletes,
                                      const QStringList& filterTexts) = 0;
    // The athletes, one team per page.
    virtual void printAthletesPerTeam(const std::vector<plj::ws::AthleteType>& athletes) = 0;
    // The teams as listed, with the active filters in words.
    virtual void printTeamOverview(const std::vector<plj::ws::TeamType>& teams,
                                   const QString& filterText) = 0;
    // The clubs as listed.
    virtual void printClubOverview(const std::vector<plj::ws::ClubType>& clubs) = 0;
};

}  // namespace plj::client
