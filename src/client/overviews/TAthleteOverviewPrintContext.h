#pragma once

#include <optional>

#include "client/printing/TPrintContextDataObject.h"
#include "protocol/types/ParticipantTypes.h"

namespace plj::client {

// What a page of the athletes-per-team overview shows in its header: the page's age class,
// club and team, each absent when the page's athletes have none.
class TAthleteOverviewPrintContext : public TPrintContextDataObject {
public:
    std::optional<plj::ws::AgeClassType> ageClass;
    std::optional<plj::ws::ClubShortType> club;
    std::optional<plj::ws::TeamType> team;
};

}  // namespace plj::client
