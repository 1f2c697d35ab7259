#pragma once

#include <QString>
#include <vector>

#include "protocol/types/ParticipantTypes.h"

namespace plj::client {

class TPrintManager;

// The club overview of the club window.
class ClubListPrint {
public:
    static QString jobTitle();
    // The clubs in the given order.
    static void print(TPrintManager& manager, const std::vector<plj::ws::ClubType>& clubs);
};

}  // namespace plj::client
