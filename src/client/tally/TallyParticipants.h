#pragma once

#include <QList>
#include <QString>

#include "protocol/types/DisciplineTypes.h"

namespace plj::client {

// One entry of the tally window's participant box, with what its protocol prints.
struct TallyParticipant {
    int id = 0;  // athlete or team
    QString caption;
    int heatNo = 0;
    QString teamName;
    QString squadText;  // "Rot (3)", "3", or empty without a squad
    QString name;       // the athlete's name or the team's members, for the protocol
};

// The participants of all heats in heat order: teams by their name, athletes as "surname,
// given name" with " (team)" when they belong to one. Entries without id are left out.
QList<TallyParticipant> tallyParticipants(const ws::getDisciplinParticipantsResponse& list);

}  // namespace plj::client
