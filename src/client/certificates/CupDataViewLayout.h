#pragma once

#include <optional>
#include <vector>

#include "client/certificates/DataViewTable.h"

namespace plj::client {

class TCupAthleteList;

// The compilation view's cup layout over the cup result table: given name, surname, the custom
// columns; per event n the athlete's n-th team with the results of every team provider; the
// athlete providers; the number of cup participations; a participation mark per event.
namespace CupDataViewLayout {

// The table for the cup result table, whose providers were added in compilation order.
// providers are the compilation's providers in that order. With teamsWithResults, only the
// athletes with exactly that many teams with results are listed.
DataViewTable table(const TCupAthleteList& list, const std::vector<TAggInfo>& providers,
                    std::optional<int> teamsWithResults);

// The column of the first team of the layout ("<team word> 1"), -1 in a cup without events.
int firstTeamColumn(const TCupAthleteList& list);

// The columns the table is sorted by when none was chosen: the first team provider's column of
// the first team (the first team's column without team providers); the first team's column
// breaks ties.
struct DefaultSort {
    std::vector<int> primary;
    std::vector<int> fallback;
};
DefaultSort defaultSort(const TCupAthleteList& list);

}  // namespace CupDataViewLayout

}  // namespace plj::client
