#pragma once

#include "protocol/types/AllTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace plj::client {

// One entry of a choice box: the id it stands for and its text.
struct ChoiceItem {
    int id = 0;
    QString text;
    bool operator==(const ChoiceItem&) const = default;
};
using ChoiceItems = QList<ChoiceItem>;

// The choice boxes of the athlete window as a load fills them.
struct AthleteChoices {
    ChoiceItems detailTeams;       // "Ohne %lcTeam%", then every team
    ChoiceItems filterTeams;       // "Kein Filter", then every team
    ChoiceItems clubs;             // "Ohne %lcClub_us%", then every club
    ChoiceItems ageClassFilter;    // "Kein Filter", then every age class
    ChoiceItems disciplineFilter;  // "Kein Filter", then the single-athlete disciplines
};

// What the list printouts say about the active filters (empty for a filter not set).
struct AthleteFilterTexts {
    QString discipline;
    QString ageClass;
    QString team;
    QStringList nonEmpty() const;
};

// Texts of the athlete window's list and choice boxes.
class AthleteListTexts {
public:
    enum Column {
        colGivenName,
        colSurName,
        colTeam,
        colBibs,
        colYear,
        colGender,
        colClub,
        colId,
        colBarcode,
        colCount
    };

    static QStringList columnCaptions();
    // The cells of one row.
    static QStringList rowTexts(const plj::ws::AthleteType& athlete);

    // A team as the boxes show it: the name, with " (age class)" when it has one.
    static QString teamText(const plj::ws::TeamType& team);
    static QString genderText(plj::ws::GenderType gender);

    static AthleteChoices choices(const plj::ws::getTeamsResponse& teams,
                                  const plj::ws::getClubsResponse& clubs,
                                  const plj::ws::getAgeClassesResponse& ageClasses,
                                  const plj::ws::getDisciplinesResponse& disciplines);
    // storedId when items offer it, else 0.
    static int offeredOrNone(const ChoiceItems& items, int storedId);

    // The filter texts for printouts; box texts stand in where the listed athletes do not
    // name the filter's age class or team.
    static AthleteFilterTexts filterTexts(const plj::ws::getAthletesResponse& athletes,
                                          int ageClassFilter, const QString& ageClassBoxText,
                                          int teamFilter, const QString& teamBoxText,
                                          int disciplineFilter, const QString& disciplineText);
};

}  // namespace plj::client
