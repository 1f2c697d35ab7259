#pragma once

#include <QString>
#include <vector>

#include "protocol/types/ParticipantTypes.h"

namespace plj::client {

class TPrintManager;

// The athlete overviews: all athletes as listed, or one team per page.
class AthleteListPrint {
public:
    static QString jobTitle();
    static QString perTeamJobTitle();
    // The athletes in the given order; subtitle: the active filters in words.
    static void print(TPrintManager& manager, const std::vector<plj::ws::AthleteType>& athletes,
                      const QString& subtitle);
    // Sorted by club and team; every page holds the athletes of one team only.
    static void printPerTeam(TPrintManager& manager,
                             const std::vector<plj::ws::AthleteType>& athletes);
};

}  // namespace plj::client
