/*
 * Maps a team to five printed columns. The Column enum's order matches the header order in the
 * constructor, and cell() switches on it. squadText is public so that other lists can name squads
 * the same way.
 */
#include "client/overviews/TTeamColMapper.h"

namespace plj::client {

namespace {
// The order must stay in step with the addHeader calls below, or cells land under the wrong
// header.
enum Column { Name, BillingClub, AgeClass, Squad, Members };
}

TTeamColMapper::TTeamColMapper() {
    for (const char* header :
         {"%lcTeam_joinedSubPrefix%name", "%lcClub_bill%", "%lcAgeClass%", "Riege", "#%lcAth_pl%"})
        addHeader(QString::fromUtf8(header));
}

QString TTeamColMapper::squadText(const plj::ws::TeamType& team) {
    // A SquadID of 0 or missing SquadInfo gives an empty cell.
    if (team.SquadID == 0 || !team.SquadInfo)
        return QString();
    const QString number = QString::number(team.SquadInfo->OrderIndex);
    if (team.SquadInfo->CustomName.isEmpty())
        return number;
    // For example, OrderIndex 3 with CustomName "Sprint" gives "Sprint (3)"; an empty CustomName
    // gives "3".
    return team.SquadInfo->CustomName + QStringLiteral(" (") + number + QLatin1Char(')');
}

QString TTeamColMapper::cell(const plj::ws::TeamType& team, int column) const {
    switch (column) {
        case Name:
            return team.Name;
        case BillingClub:
            // Only a missing billing club or age class gives an empty cell; the ids are not
            // checked here.
            return team.BillingClub ? team.BillingClub->Name : QString();
        case AgeClass:
            return team.AgeClass ? team.AgeClass->Name : QString();
        case Squad:
            return squadText(team);
        case Members:
            // Prints the member count the team carries; athletes are not counted here.
            return QString::number(team.NoOfAthletes);
        default:
            return QString();
    }
}

}  // namespace plj::client
