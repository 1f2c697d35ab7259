/*
 * Turns the answer of a participant constraint check into table rows: one row per broken rule of
 * each team, with seven cells in the order of columnCaptions. Entries without a failed team or
 * without failed constraints are skipped, and a single team can give up to four rows.
 */
#include "client/participants/TeamMemberWarningRows.h"

namespace plj::client {

using namespace plj::ws;

namespace {

const QString kUnlimited = QStringLiteral("unbeschr.");

// The age class stores exclusive bounds, so the shown maximum is one less. For example, 4 gives
// "max. 3 w" and 1 gives "max. 0 w", while 0 or below gives kUnlimited.
QString limitText(int lessThan, const QString& pattern) {
    const int most = lessThan - 1;
    return most < 0 ? kUnlimited : pattern.arg(most);
}

}  // namespace

QStringList TeamMemberWarningRows::columnCaptions() {
    return {QStringLiteral("%lcTeam_joinedSubPrefix%name"),
            QStringLiteral("Problem"),
            QStringLiteral("#%lcAth_pl%"),
            QStringLiteral("%lcAgeClass%"),
            QStringLiteral("Min #Athl."),
            QStringLiteral("Max #Athl."),
            QStringLiteral("Geschlechter Vorgabe")};
}

bool TeamMemberWarningRows::maxUnlimited(const AgeClassType& ageClass) {
    // As the server checks it: a maximum below the minimum, or none above 0, is no bound.
    return ageClass.MaxTeamMembers <= 0 || ageClass.MaxTeamMembers < ageClass.MinTeamMembers;
}

QList<TeamMemberWarningRow> TeamMemberWarningRows::rows(
    const checkParticipantConstraintsResponse& invalid) {
    QList<TeamMemberWarningRow> result;
    for (const InvalidParticipantType& entry : invalid) {
        if (!entry.FailedObject || !entry.FailedObject->Team || !entry.FailedConstraints)
            continue;
        const TeamType& team = *entry.FailedObject->Team;
        const FailedParticipantConstraintType& failed = *entry.FailedConstraints;
        // The age class is copied, or default-built when the team has none, so such a team still
        // yields rows with an empty class name and default limits.
        const AgeClassType ageClass = team.AgeClass.value_or(AgeClassType{});
        auto add = [&](const QString& problem, const QString& members, const QString& min,
                       const QString& max, const QString& gender) {
            // The cells follow columnCaptions: name, problem, member count, age class, minimum,
            // maximum and gender rule.
            result.append(
                {team.TeamID, {team.Name, problem, members, ageClass.Name, min, max, gender}});
        };
        if (failed.InvalidNoOfMembers) {
            add(QStringLiteral("Anzahl %lcTeam_joinedSubPrefix%mitglieder"),
                QString::number(team.NoOfAthletes), QString::number(ageClass.MinTeamMembers),
                maxUnlimited(ageClass) ? QStringLiteral("unbegr.")
                                       : QString::number(ageClass.MaxTeamMembers),
                QString());
        }
        if (failed.MixedGendersViolation) {
            // A MinMembersPerGender of 0 or less shows kUnlimited; for example, 2 shows "min. 2".
            add(QStringLiteral("Geschlechtermischung"), QString(), QString(), QString(),
                ageClass.MinMembersPerGender > 0
                    ? QStringLiteral("min. %1").arg(ageClass.MinMembersPerGender)
                    : kUnlimited);
        }
        if (failed.MaxFemaleViolation) {
            add(QStringLiteral("Zu viele weibliche %lcAth_pl%"), QString(), QString(), QString(),
                limitText(ageClass.FemaleMembersLessThan, QStringLiteral("max. %1 w")));
        }
        if (failed.MaxMaleViolation) {
            add(QStringLiteral("Zu viele männliche %lcAth_pl%"), QString(), QString(), QString(),
                limitText(ageClass.MaleMembersLessThan, QStringLiteral("max. %1 m")));
        }
    }
    return result;
}

}  // namespace plj::client
