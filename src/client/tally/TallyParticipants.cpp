/*
 * Flattens the discipline's participant list into the entries of the tally window's participant
 * box, heat by heat. Each versioned participant becomes one entry, filled from its team when it
 * has one and otherwise from its athlete. The two helpers build the squad and name texts that both
 * branches share.
 */
#include "client/tally/TallyParticipants.h"

#include <QStringList>
#include <algorithm>

namespace plj::client {

namespace {

QString squadTextOf(const std::optional<ws::TeamType>& team) {
    // There is no squad text without a team, with squad id 0, or without squad info.
    if (!team || team->SquadID == 0 || !team->SquadInfo)
        return {};
    const QString number = QString::number(team->SquadInfo->OrderIndex);
    if (team->SquadInfo->CustomName.isEmpty())
        return number;
    // A named squad with order index 3 gives "Rot (3)", and an unnamed one gives just "3".
    return team->SquadInfo->CustomName + QStringLiteral(" (") + number + QLatin1Char(')');
}

QString athleteName(const ws::AthleteType& athlete) {
    const ws::AthleteNameType name = athlete.Name.value_or(ws::AthleteNameType{});
    return QStringLiteral("%1, %2").arg(name.surName, name.givenName);
}

}  // namespace

QList<TallyParticipant> tallyParticipants(const ws::getDisciplinParticipantsResponse& list) {
    std::vector<ws::HeatParticipantsType> heats = list.HeatList;
    // The sort is stable, so participants of the same heat keep the order the service sent.
    std::stable_sort(heats.begin(), heats.end(),
                     [](const auto& a, const auto& b) { return a.HeatNo < b.HeatNo; });
    QList<TallyParticipant> out;
    for (const ws::HeatParticipantsType& heat : heats) {
        for (const ws::VersionedParticipantsType& p : heat.VersionedParticipants) {
            TallyParticipant entry;
            entry.heatNo = heat.HeatNo;
            // An entry whose team wrapper lacks the team itself falls through to its athlete.
            if (p.Team && p.Team->Team) {
                const ws::TeamType& team = *p.Team->Team;
                entry.id = team.TeamID;
                entry.caption = team.Name;
                entry.teamName = team.Name;
                entry.squadText = squadTextOf(team);
                QStringList members;
                for (const ws::AthleteType& a : p.Team->Athletes)
                    members << athleteName(a);
                entry.name = members.join(QStringLiteral(", "));
            } else if (p.Athlete) {
                const ws::AthleteType& athlete = *p.Athlete;
                entry.id = athlete.AthleteID;
                entry.name = athleteName(athlete);
                entry.teamName = athlete.Team ? athlete.Team->Name : QString();
                entry.squadText = squadTextOf(athlete.Team);
                entry.caption =
                    entry.name + (athlete.Team
                                      ? QStringLiteral(" (") + athlete.Team->Name + QLatin1Char(')')
                                      : QString());
            }
            // Entries with neither a team nor an athlete, or with id 0, are skipped.
            if (entry.id != 0)
                out.append(entry);
        }
    }
    return out;
}

}  // namespace plj::client
