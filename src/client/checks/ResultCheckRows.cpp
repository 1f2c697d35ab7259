/*
 * Builds the check window's text rows from the server's check answers. Each athlete without valid
 * single results becomes one row, with their invalid results grouped by type. Missing results and
 * ranking gaps become warning rows that also carry a TWarningListItem naming the discipline, team,
 * athlete and attempt. Small helpers turn squads, teams and names into text, using "-" where a
 * cell has nothing to show.
 */
#include "client/checks/ResultCheckRows.h"

#include "client/results/ResultText.h"

namespace plj::client {

using namespace plj::ws;

namespace {

const QString kNone = QStringLiteral("-");

QString disciplineName(const std::optional<DisciplinType>& d) {
    if (!d)
        return QString();
    return d->FullName.isEmpty() ? d->Name : d->FullName;
}

// The squad of a participant's team, empty when there is none.
QString squadOfTeam(const std::optional<TeamType>& team) {
    // A squad is shown only when the team has a nonzero SquadID and its SquadInfo is present.
    if (!team || team->SquadID == 0 || !team->SquadInfo)
        return QString();
    return ResultCheckRows::squadText(*team->SquadInfo);
}

// "Zwischen B und A" around a gap, "Vor A" when only the one after it is known.
QString around(const QString& before, const QString& after) {
    // When only the participant before the gap is known, the cell shows "-", because "Vor" needs
    // the one after it.
    if (!before.isEmpty() && !after.isEmpty())
        return QStringLiteral("Zwischen %1 und %2").arg(before, after);
    if (!after.isEmpty())
        return QStringLiteral("Vor %1").arg(after);
    return kNone;
}

}  // namespace

QStringList ResultCheckRows::athleteCaptions() {
    return {QStringLiteral("Vorname"), QStringLiteral("Nachname"), QStringLiteral("%lcTeam%"),
            QStringLiteral("(Ungültige) Leistungen")};
}

QStringList ResultCheckRows::warningCaptions() {
    return {QStringLiteral("Disziplin"), QStringLiteral("Problem"),  QStringLiteral("Lauf/Gruppe"),
            QStringLiteral("Riege"),     QStringLiteral("%lcTeam%"), QStringLiteral("Teilnehmer")};
}

QString ResultCheckRows::squadText(const SquadInfoDataType& squad) {
    // For example, CustomName "Blau" with OrderIndex 2 gives "Blau (2)", and an empty name gives
    // just "2".
    if (squad.CustomName.isEmpty())
        return QString::number(squad.OrderIndex);
    return QStringLiteral("%1 (%2)").arg(squad.CustomName).arg(squad.OrderIndex);
}

QString ResultCheckRows::athleteName(const AthleteType& athlete) {
    // Without a name the result is empty rather than a lone space.
    if (!athlete.Name)
        return QString();
    return athlete.Name->givenName + QLatin1Char(' ') + athlete.Name->surName;
}

QString ResultCheckRows::teamText(const std::optional<TeamType>& team) {
    if (!team)
        return QString();
    if (!team->AgeClass)
        return team->Name;
    // For example, team "Team X" in age class "U18" gives "Team X (U18)".
    return QStringLiteral("%1 (%2)").arg(team->Name, team->AgeClass->Name);
}

QList<CheckAthleteRow> ResultCheckRows::athleteRows(
    const getAthletesWithoutValidSingleResultsResponse& athletes) {
    QList<CheckAthleteRow> rows;
    for (const AthleteWithoutValidResultType& a : athletes) {
        // Entries without an athlete are skipped.
        if (!a.Athlete)
            continue;
        QStringList groups;
        for (const InvalidResultsType& group : a.InvalidResults) {
            QStringList names;
            for (const DisciplinType& d : group.Disciplines)
                names.append(disciplineName(d));
            // Each group becomes the result type's text followed by its disciplines in
            // parentheses, joined by ';'. For example, disciplines "100 m" and "Weit" give
            // "<type>(100 m;Weit)". The groups are joined by ", ", and an athlete with none shows
            // "Keine Leistungen".
            groups.append(ResultInfoToString(group.ResultType) + QLatin1Char('(') +
                          names.join(QLatin1Char(';')) + QLatin1Char(')'));
        }
        const AthleteType& athlete = *a.Athlete;
        rows.append(CheckAthleteRow{
            athlete,
            {athlete.Name ? athlete.Name->givenName : QString(),
             athlete.Name ? athlete.Name->surName : QString(), teamText(athlete.Team),
             groups.isEmpty() ? QStringLiteral("Keine Leistungen")
                              : groups.join(QStringLiteral(", "))}});
    }
    return rows;
}

QList<CheckWarningRow> ResultCheckRows::warningRows(
    const getMissingResultsResponse& missing, const checkResultRankingPlausibilityResponse& gaps) {
    QList<CheckWarningRow> rows;
    for (const MissingResultType& m : missing) {
        // A missing participant group is treated as empty, which gives "-" cells and ids of 0.
        const ParticipantGroupType group = m.ParticipantGroup.value_or(ParticipantGroupType{});
        QStringList teams;
        for (const TeamType& t : group.Teams)
            teams.append(t.Name);
        // After the sixth name the list stops with ", ...".
        QString names;
        int named = 0;
        for (const AthleteType& a : group.Athletes) {
            if (!names.isEmpty())
                names += QStringLiteral(", ");
            names += athleteName(a);
            if (++named == kNamedAthletes) {
                names += QStringLiteral(", ...");
                break;
            }
        }
        TWarningListItem item;
        item.disciplineId = m.Discipline ? m.Discipline->DisciplinID : 0;
        item.heatNo = m.HeatNo;
        // The item names only the group's first team and first athlete.
        item.teamId = group.Teams.empty() ? 0 : group.Teams.front().TeamID;
        item.athleteId = group.Athletes.empty() ? 0 : group.Athletes.front().AthleteID;
        item.attempt = group.FirstMissingAttempt;
        rows.append(CheckWarningRow{
            item,
            {disciplineName(m.Discipline), QStringLiteral("Fehlende Leistung"),
             QString::number(m.HeatNo), group.Squad ? squadText(*group.Squad) : kNone,
             teams.isEmpty() ? kNone : teams.join(QStringLiteral(", ")),
             names.isEmpty() ? kNone : names}});
    }
    for (const RankingIssueType& issue : gaps) {
        // A missing rank entry is treated as empty, with no participant before or after the gap.
        const MissingRankType gap = issue.MissingRank.value_or(MissingRankType{});
        const std::optional<ParticipantRankType>& before = gap.Before;
        const std::optional<ParticipantRankType>& after = gap.After;
        const auto team = [](const std::optional<ParticipantRankType>& p) {
            return p && p->Team ? p->Team->Name : QString();
        };
        const auto squad = [](const std::optional<ParticipantRankType>& p) {
            return p ? squadOfTeam(p->Team) : QString();
        };
        const auto athlete = [](const std::optional<ParticipantRankType>& p) {
            return p && p->Athlete ? athleteName(*p->Athlete) : QString();
        };
        // Without a following participant the rank shows as 0. For example, before rank 3 and
        // after rank 5 give "Rang fehlt zwischen 3 und 5", and with nothing before it gives "Rang
        // fehlt vor 5".
        const int afterRank = after ? after->Rank : 0;
        const QString problem =
            before
                ? QStringLiteral("Rang fehlt zwischen %1 und %2").arg(before->Rank).arg(afterRank)
                : QStringLiteral("Rang fehlt vor %1").arg(afterRank);
        TWarningListItem item;
        item.disciplineId = issue.Discipline ? issue.Discipline->DisciplinID : 0;
        // The item points to the participant after the gap, and the ranking flag marks the row as
        // a gap rather than a missing result.
        item.teamId = after && after->Team ? after->Team->TeamID : 0;
        item.athleteId = after && after->Athlete ? after->Athlete->AthleteID : 0;
        item.attempt = issue.Attempt;
        item.ranking = true;
        rows.append(CheckWarningRow{
            item,
            {disciplineName(issue.Discipline), problem, kNone, around(squad(before), squad(after)),
             around(team(before), team(after)), around(athlete(before), athlete(after))}});
    }
    return rows;
}

}  // namespace plj::client
