/*
 * Turns athletes into list rows, each holding its own athlete copy and cell texts computed once.
 */
#include "client/participants/TAthleteListItem.h"

#include "client/participants/AthleteListTexts.h"

namespace plj::client {

TAthleteListItem::TAthleteListItem(plj::ws::AthleteType athlete)
    : athlete_(std::move(athlete)), texts_(AthleteListTexts::rowTexts(athlete_)) {}

std::vector<TAthleteListItem> TAthleteListItem::rowsOf(
    const plj::ws::getAthletesResponse& athletes) {
    std::vector<TAthleteListItem> rows;
    rows.reserve(athletes.size());
    for (const plj::ws::AthleteType& athlete : athletes) {
        rows.emplace_back(athlete);
    }
    return rows;
}

}  // namespace plj::client
