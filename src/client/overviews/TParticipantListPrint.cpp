/*
 * A form that is never shown turns print requests from the participant windows into print jobs. It
 * registers itself with the window registry when the program loads. Each print method passes a job
 * title and a callback to runPrint, and the callback fills the print manager with the matching
 * overview. Dialogs are parented to dialogParent().
 */
#include "client/overviews/TParticipantListPrint.h"

#include <QApplication>

#include "client/overviews/AthleteListPrint.h"
#include "client/overviews/ClubListPrint.h"
#include "client/overviews/TeamListPrint.h"
#include "client/printing/PrintSession.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// The call runs during static initialisation of this file; the stored bool exists only to force
// that call.
const bool registered = WindowRegistry::registerFactory(
    {roles::ParticipantListPrint, 100, [] { return std::make_unique<TParticipantListPrint>(); },
     WindowRegistry::Stage::AtStart, false, std::nullopt});

}  // namespace

TParticipantListPrint::TParticipantListPrint(QWidget* parent) : TPLJForm(parent) {
    setObjectName(roles::ParticipantListPrint.name());
}

QWidget* TParticipantListPrint::dialogParent() {
    QWidget* active = QApplication::activeWindow();
    // Falls back to this form when no window is active.
    return active != nullptr ? active : this;
}

void TParticipantListPrint::printAthleteOverview(const std::vector<plj::ws::AthleteType>& athletes,
                                                 const QStringList& filterTexts) {
    // For example, the filters "Klasse 3" and "Verein A" become the subtitle "Klasse 3, Verein A".
    const QString subtitle = filterTexts.join(QStringLiteral(", "));
    // The lambda captures athletes and subtitle by reference, so it relies on runPrint calling it
    // before this method returns.
    runPrint(dialogParent(), AthleteListPrint::jobTitle(), true,
             [&](TPrintManager& manager) { AthleteListPrint::print(manager, athletes, subtitle); });
}

void TParticipantListPrint::printAthletesPerTeam(
    const std::vector<plj::ws::AthleteType>& athletes) {
    runPrint(dialogParent(), AthleteListPrint::perTeamJobTitle(), true,
             [&](TPrintManager& manager) { AthleteListPrint::printPerTeam(manager, athletes); });
}

void TParticipantListPrint::printTeamOverview(const std::vector<plj::ws::TeamType>& teams,
                                              const QString& filterText) {
    runPrint(dialogParent(), TeamListPrint::jobTitle(), true,
             [&](TPrintManager& manager) { TeamListPrint::print(manager, teams, filterText); });
}

void TParticipantListPrint::printClubOverview(const std::vector<plj::ws::ClubType>& clubs) {
    runPrint(dialogParent(), ClubListPrint::jobTitle(), true,
             [&](TPrintManager& manager) { ClubListPrint::print(manager, clubs); });
}

}  // namespace plj::client
