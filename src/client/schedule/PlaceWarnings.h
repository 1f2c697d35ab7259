#pragma once

#include <QList>
#include <QString>

#include "client/teams/TeamsWarnings.h"

namespace plj::client {

// The place window's warning faults (169 when a change drops a pairing with schedule items,
// 153 when a removed place has some) and its error captions.
class PlaceWarnings {
public:
    static const QList<TeamsWarning>& table();
    static QString caption(int kind);
};

}  // namespace plj::client
