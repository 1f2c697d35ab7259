#pragma once

#include <QString>
#include <vector>

#include "protocol/types/ParticipantTypes.h"

namespace plj::client {

class TPrintManager;

// The team/squad overview of the team window.
class TeamListPrint {
public:
    static QString jobTitle();
    // The teams in the given order; subtitle: the active filters in words.
    static void print(TPrintManager& manager, const std::vector<plj::ws::TeamType>& teams,
                      const QString& subtitle);
};

}  // namespace plj::client
