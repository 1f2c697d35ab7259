/*
 * Turns the web-service athlete, team, club, age-class and discipline records into the texts of
 * the athlete window: list captions and cells, choice-box entries, and the filter lines of
 * printouts. columnCaptions and rowTexts follow the order of the Column enum, so cell i belongs to
 * column i. choices builds the entries that ChoiceBoxes::fill later loads, and each list opens
 * with an id-0 entry meaning none or no filter. offeredOrNone maps a stored id onto those entries.
 * The texts keep their %lc...% placeholders; fill replaces them for the box entries.
 */
#include "client/participants/AthleteListTexts.h"

#include "client/participants/AthleteDetail.h"
#include "client/results/BarcodeTexts.h"

#include <cstdlib>

namespace plj::client {

using namespace plj::ws;

namespace {

const QString kNoFilter = QStringLiteral("Kein Filter");

}  // namespace

QStringList AthleteFilterTexts::nonEmpty() const {
    QStringList texts;
    // The order is fixed as discipline, age class, team, and unset filters (empty texts) are
    // dropped, so a team filter alone gives one line.
    for (const QString& text : {discipline, ageClass, team}) {
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

QStringList AthleteListTexts::columnCaptions() {
    return {QStringLiteral("Vorname"),     QStringLiteral("Nachname"), QStringLiteral("%lcTeam%"),
            QStringLiteral("Startnummer"), QStringLiteral("Jahrgang"), QStringLiteral("Geschlecht"),
            QStringLiteral("%lcClub_us%"), QStringLiteral("ID"),       QStringLiteral("Barcode")};
}

QStringList AthleteListTexts::rowTexts(const AthleteType& athlete) {
    QStringList cells;
    // A missing name or team gives an empty cell, unlike the club, which shows "-".
    cells.append(athlete.Name ? athlete.Name->givenName : QString());
    cells.append(athlete.Name ? athlete.Name->surName : QString());
    cells.append(athlete.Team ? athlete.Team->Name : QString());
    cells.append(AthleteDetailRules::bibsText(athlete.Bib));
    // Years below 1 count as unknown and leave the cell empty.
    cells.append(athlete.YearOfBirth < 1 ? QString() : QString::number(athlete.YearOfBirth));
    cells.append(genderText(athlete.Gender));
    cells.append(athlete.Club ? athlete.Club->Name : QStringLiteral("-"));
    // The id is shown without its sign, so -17 and 17 both read "17".
    cells.append(QString::number(std::abs(athlete.AthleteID)));
    cells.append(framedBarcodeText(encodeAthleteBarcode(athlete.Barcode)));
    return cells;
}

QString AthleteListTexts::teamText(const TeamType& team) {
    if (team.AgeClass)
        return team.Name + QStringLiteral(" (") + team.AgeClass->Name + QLatin1Char(')');
    return team.Name;
}

QString AthleteListTexts::genderText(GenderType gender) {
    // Any value other than MALE or FEMALE, NotSpecified included, gives an empty text.
    switch (gender) {
        case GenderType::MALE:
            return QStringLiteral("m");
        case GenderType::FEMALE:
            return QStringLiteral("w");
        default:
            return QString();
    }
}

AthleteChoices AthleteListTexts::choices(const getTeamsResponse& teams,
                                         const getClubsResponse& clubs,
                                         const getAgeClassesResponse& ageClasses,
                                         const getDisciplinesResponse& disciplines) {
    AthleteChoices c;
    // Both team lists carry the same teams and differ only in the id-0 entry: "without team" for
    // the detail box and "no filter" for the filter box.
    c.detailTeams.append({0, QStringLiteral("Ohne %lcTeam%")});
    c.filterTeams.append({0, kNoFilter});
    for (const TeamType& team : teams) {
        c.detailTeams.append({team.TeamID, teamText(team)});
        c.filterTeams.append({team.TeamID, teamText(team)});
    }
    c.clubs.append({0, QStringLiteral("Ohne %lcClub_us%")});
    for (const ClubType& club : clubs)
        c.clubs.append({club.ClubId, club.Name});
    c.ageClassFilter.append({0, kNoFilter});
    for (const AgeClassType& ageClass : ageClasses)
        c.ageClassFilter.append({ageClass.AgeClassID, ageClass.Name});
    c.disciplineFilter.append({0, kNoFilter});
    for (const DisciplinType& discipline : disciplines) {
        // Athletes are assigned to single-athlete disciplines only.
        if (discipline.ResultTableType && discipline.ResultTableType->Team)
            continue;
        c.disciplineFilter.append({discipline.DisciplinID, discipline.FullName});
    }
    return c;
}

// Example: for entries with ids {0, 7}, storedId 7 stays 7 and storedId 9 gives 0. Every list
// built by choices offers 0 as its first entry.
int AthleteListTexts::offeredOrNone(const ChoiceItems& items, int storedId) {
    for (const ChoiceItem& item : items) {
        if (item.id == storedId)
            return storedId;
    }
    return 0;
}

AthleteFilterTexts AthleteListTexts::filterTexts(const getAthletesResponse& athletes,
                                                 int ageClassFilter, const QString& ageClassBoxText,
                                                 int teamFilter, const QString& teamBoxText,
                                                 int disciplineFilter,
                                                 const QString& disciplineText) {
    AthleteFilterTexts texts;
    // A filter id of 0 means no filter and leaves its text empty.
    if (disciplineFilter != 0)
        texts.discipline = disciplineText;
    if (ageClassFilter != 0) {
        texts.ageClass = ageClassBoxText;
        // The first listed athlete whose team has the filter's age class supplies the name. If
        // none does, the box text stays.
        for (const AthleteType& athlete : athletes) {
            if (athlete.Team && athlete.Team->AgeClass &&
                athlete.Team->AgeClass->AgeClassID == ageClassFilter) {
                texts.ageClass = athlete.Team->AgeClass->Name;
                break;
            }
        }
    }
    if (teamFilter != 0) {
        texts.team = teamBoxText;
        for (const AthleteType& athlete : athletes) {
            // Likewise, the first listed athlete of the filtered team supplies "name (age class)".
            // Otherwise the box text is kept.
            if (athlete.Team && athlete.Team->TeamID == teamFilter) {
                const QString ageClass =
                    athlete.Team->AgeClass ? athlete.Team->AgeClass->Name : QString();
                texts.team =
                    athlete.Team->Name + QStringLiteral(" (") + ageClass + QLatin1Char(')');
                break;
            }
        }
    }
    return texts;
}

}  // namespace plj::client
