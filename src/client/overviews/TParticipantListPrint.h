#pragma once

#include "client/participants/IParticipantListPrint.h"
#include "client/shell/TPLJForm.h"

namespace plj::client {

// The overview printouts of the athlete, team and club windows. Never shown: it lives in the
// window registry so that those windows reach the printouts through their role.
class TParticipantListPrint : public TPLJForm, public IParticipantListPrint {
    Q_OBJECT
public:
    explicit TParticipantListPrint(QWidget* parent = nullptr);

    void reloadData() override {}

    void printAthleteOverview(const std::vector<plj::ws::AthleteType>& athletes,
                              const QStringList& filterTexts) override;
    void printAthletesPerTeam(const std::vector<plj::ws::AthleteType>& athletes) override;
    void printTeamOverview(const std::vector<plj::ws::TeamType>& teams,
                           const QString& filterText) override;
    void printClubOverview(const std::vector<plj::ws::ClubType>& clubs) override;

private:
    // The window the printer question belongs to: the one the user works in.
    QWidget* dialogParent();
};

}  // namespace plj::client
