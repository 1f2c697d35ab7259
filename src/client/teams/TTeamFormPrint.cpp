// The team window's overview printout.
#include <QComboBox>

#include "client/participants/IParticipantListPrint.h"
#include "client/printing/TFilterPrintStrings.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/teams/TTeamForm.h"
#include "client/teams/TTeamsTreeWidget.h"

namespace plj::client {

// Walks the top-level items in their on-screen order, so the list's current sorting carries over
// to the printout; an item whose id has no entry in rows_ is skipped.
std::vector<plj::ws::TeamType> TTeamForm::listedTeams() const {
    std::vector<plj::ws::TeamType> teams;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const auto it = rows_.find(TTeamsTreeWidget::idOf(ListView1->topLevelItem(i)));
        if (it != rows_.end())
            teams.push_back(it->second.team);
    }
    return teams;
}

// For example, with ageClassFilter_ 3 the text uses the Name of the first row whose age class has
// id 3, and falls back to the box text when no listed team has that age class.
QString TTeamForm::filterPrintText() const {
    TFilterPrintStrings filters;
    if (ageClassFilter_ != 0) {
        // The listed teams name their age class as stored; the box text may be older.
        filters.ageClassName = AgeClassFilter->currentText();
        for (const auto& [id, row] : rows_) {
            if (row.team.AgeClass && row.team.AgeClass->AgeClassID == ageClassFilter_) {
                filters.ageClassName = row.team.AgeClass->Name;
                break;
            }
        }
    }
    if (disciplineFilter_ != 0)
        filters.disciplineName = DisciplineFilter->currentText();
    return filters.getPrintString();
}

// Prints nothing when no window is registered under the ParticipantListPrint role, because as<>
// then yields null.
void TTeamForm::printOverview() {
    auto* print = WindowRegistry::instance().as<IParticipantListPrint>(roles::ParticipantListPrint);
    if (print != nullptr)
        print->printTeamOverview(listedTeams(), filterPrintText());
}

}  // namespace plj::client
