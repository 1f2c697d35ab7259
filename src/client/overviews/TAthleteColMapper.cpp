/*
 * Maps an athlete to the text of each overview column. The constructor adds the headers in the
 * order of the Column enum, so header n matches case n in cell.
 */
#include "client/overviews/TAthleteColMapper.h"

#include "client/participants/AthleteDetail.h"
#include "client/participants/AthleteListTexts.h"

namespace plj::client {

namespace {
// The order here must match the constructor's header list, so a new column needs both changed.
enum Column { GivenName, SurName, Team, Bibs, Year, Gender, Club };
}

TAthleteColMapper::TAthleteColMapper() {
    for (const char* header :
         {"Vorname", "Name", "%lcTeam%", "Startnr.", "Jahrgang", "Geschlecht", "%lcClub_us%"})
        addHeader(QString::fromUtf8(header));
}

QString TAthleteColMapper::cell(const plj::ws::AthleteType& athlete, int column) const {
    switch (column) {
        case GivenName:
            // A missing name, team or club gives an empty cell instead of failing.
            return athlete.Name ? athlete.Name->givenName : QString();
        case SurName:
            return athlete.Name ? athlete.Name->surName : QString();
        case Team:
            return athlete.Team ? athlete.Team->Name : QString();
        case Bibs:
            return AthleteDetailRules::bibsText(athlete.Bib);
        case Year:
            // A year of 0 or less prints as an empty cell, and 2005 prints "2005".
            return athlete.YearOfBirth > 0 ? QString::number(athlete.YearOfBirth) : QString();
        case Gender:
            return AthleteListTexts::genderText(athlete.Gender);
        case Club:
            return athlete.Club ? athlete.Club->Name : QString();
        default:
            return QString();
    }
}

}  // namespace plj::client
