/*
 * Converts between a stored discipline record and the detail group's input values, and checks
 * those inputs before they are sent. of() fills the inputs from a record. toInfo() lays the inputs
 * over a copy of that record, so its id and attempt bounds survive. differsFrom() compares the
 * result field by field with the record. The spinner bounds come from the record's own attempt
 * bounds, and check() reports only the first rule that fails, together with the field it concerns.
 */
#include "client/disciplines/DisciplineDetail.h"

#include "client/disciplines/ResultTypeChoice.h"
#include "client/shell/Language.h"

#include <algorithm>

namespace plj::client {

using ws::SquadAssignmentType;

DisciplineDetail DisciplineDetail::of(const TDisciplineInfo& stored) {
    DisciplineDetail d;
    d.name = stored.name;
    d.attempts = stored.resultsPerRow;
    d.maxPerHeat = stored.maxParticipantsPerHeat;
    d.team = stored.team;
    // The result type is held as an index into the choice table, found from the value type and
    // format together.
    d.resultType = ResultTypeChoice::indexFor(stored.resultValueType, stored.resultFormat);
    d.assignment = stored.resultAssignment;
    d.ageClassId = stored.ageClassId;
    d.squadMode = stored.squadAssignment;
    return d;
}

TDisciplineInfo DisciplineDetail::toInfo(const TDisciplineInfo& stored) const {
    TDisciplineInfo info = stored;
    info.name = name.trimmed();
    info.fullName = info.name;
    info.team = team;
    info.resultAssignment = assignment;
    const auto& entries = ResultTypeChoice::entries();
    // An index outside the table is clamped to its ends: -1 becomes entry 0, and 99 becomes the
    // last entry.
    const auto& entry = entries[std::size_t(std::clamp(resultType, 0, int(entries.size()) - 1))];
    info.resultValueType = entry.valueType;
    info.resultFormat = entry.format;
    info.ageClassId = ageClassId;
    info.squadAssignment = squadMode;
    info.maxParticipantsPerHeat = maxPerHeat;
    info.resultsPerRow = attempts;
    return info;
}

bool DisciplineDetail::differsFrom(const TDisciplineInfo& stored) const {
    const TDisciplineInfo read = toInfo(stored);
    // The name is compared as typed, the other fields after conversion. Fields the group does not
    // edit, such as the id, bounds and fullName, are not compared.
    return name != stored.name || read.resultsPerRow != stored.resultsPerRow ||
           read.maxParticipantsPerHeat != stored.maxParticipantsPerHeat ||
           read.team != stored.team || read.resultValueType != stored.resultValueType ||
           read.resultFormat != stored.resultFormat ||
           read.resultAssignment != stored.resultAssignment ||
           read.ageClassId != stored.ageClassId || read.squadAssignment != stored.squadAssignment;
}

int DisciplineDetail::attemptMinimum(const TDisciplineInfo& stored) {
    // A stored minimum of 0 or below still gives 1.
    return std::max(1, stored.minAttempts);
}

int DisciplineDetail::attemptMaximum(const TDisciplineInfo& stored) {
    // A maximum of 0 or less means no bound and gives 100. A positive maximum below the minimum is
    // raised to it: minimum 5 and maximum 3 give a range of 5 to 5.
    return stored.maxAttempts > 0 ? std::max(stored.maxAttempts, attemptMinimum(stored)) : 100;
}

int DisciplineDetail::heatSizeMaximum(const TDisciplineInfo& stored) {
    // A stored 45 gives 45, and a stored 12 gives 30.
    return std::max(30, stored.maxParticipantsPerHeat);
}

bool DisciplineDetail::squadModeFitsTeam(SquadAssignmentType mode) {
    return mode == SquadAssignmentType::teamGrouped ||
           mode == SquadAssignmentType::allSquadsInOneHeat;
}

SquadAssignmentType DisciplineDetail::modeForTeam(SquadAssignmentType mode) {
    return squadModeFitsTeam(mode) ? mode : SquadAssignmentType::teamGrouped;
}

std::optional<DisciplineDetail::Problem> DisciplineDetail::check(
    const TDisciplineInfo& stored, const std::vector<TDisciplineInfo>& listed) const {
    const QString trimmed = name.trimmed();
    // The rules are checked in a fixed order (name, duplicate name, attempts, heat size, result
    // type), and the first failure is returned.
    if (trimmed.isEmpty())
        return Problem{Field::Name, QStringLiteral("Bitte einen Namen für die Disziplin angeben.")};
    for (const TDisciplineInfo& other : listed) {
        // The record's own id is skipped. Names clash case-insensitively after trimming, but only
        // within the same age class. A new discipline (id 0) is compared with every listed
        // discipline whose id is not 0.
        if (other.disciplineId != stored.disciplineId && other.ageClassId == ageClassId &&
            other.name.trimmed().compare(trimmed, Qt::CaseInsensitive) == 0) {
            return Problem{Field::Name,
                           replaceLanguageString(
                               QStringLiteral("Die Disziplin \"%1\" gibt es bereits (gleiche "
                                              "%lcAgeClass%)."))
                               .arg(trimmed)};
        }
    }
    // The same bounds as the spinner, so every value the spinner offers passes this check.
    const int low = attemptMinimum(stored);
    const int high = attemptMaximum(stored);
    if (attempts < low || attempts > high) {
        return Problem{Field::Attempts,
                       QStringLiteral("Die Anzahl der Versuche/Läufe muss zwischen %1 und %2 "
                                      "liegen.")
                           .arg(low)
                           .arg(high)};
    }
    if (maxPerHeat < 0) {
        return Problem{Field::HeatSize,
                       QStringLiteral("Die Teilnehmerzahl pro Lauf darf nicht negativ sein "
                                      "(0 = unbegrenzt).")};
    }
    if (team && !ResultTypeChoice::fitsTeam(resultType)) {
        return Problem{Field::ResultType,
                       replaceLanguageString(
                           QStringLiteral("Der Ergebnistyp \"%1\" ist für "
                                          "%lcTeam_joinedSubPrefix%disziplinen nicht möglich."))
                           .arg(ResultTypeChoice::entries()[std::size_t(resultType)].text)};
    }
    return std::nullopt;
}

}  // namespace plj::client
