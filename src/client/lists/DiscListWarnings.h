#pragma once

#include <QList>
#include <QString>

#include "client/teams/TeamsWarnings.h"

namespace plj::client {

// The warning faults the competition list window answers (removals and squad changes), and
// the captions of its requests' errors.
class DiscListWarnings {
public:
    static const QList<TeamsWarning>& table();
    static QString caption(int kind);
};

}  // namespace plj::client
