// The club window's overview printout.
#include "client/participants/IParticipantListPrint.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/teams/TClubForm.h"
#include "client/teams/TTeamsTreeWidget.h"

namespace plj::client {

// Builds the clubs in the list's current top-level order. A row whose id has no entry in rows_ is
// skipped rather than printed empty.
std::vector<plj::ws::ClubType> TClubForm::listedClubs() const {
    std::vector<plj::ws::ClubType> clubs;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const auto it = rows_.find(TTeamsTreeWidget::idOf(ListView1->topLevelItem(i)));
        if (it != rows_.end())
            clubs.push_back(it->second);
    }
    return clubs;
}

void TClubForm::printOverview() {
    // Without a registered participant-list print window, nothing is printed.
    auto* print = WindowRegistry::instance().as<IParticipantListPrint>(roles::ParticipantListPrint);
    if (print != nullptr)
        print->printClubOverview(listedClubs());
}

}  // namespace plj::client
