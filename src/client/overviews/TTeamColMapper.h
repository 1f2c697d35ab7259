#pragma once

#include "client/printing/TObjectColMapper.h"
#include "protocol/types/ParticipantTypes.h"

namespace plj::client {

// The team/squad overview's columns: name, paying club, age class, squad, member count.
class TTeamColMapper : public TObjectColMapper<plj::ws::TeamType> {
public:
    TTeamColMapper();

    // The squad as lists name it: "Name (3)", or the number alone; empty without squad.
    static QString squadText(const plj::ws::TeamType& team);

protected:
    QString cell(const plj::ws::TeamType& team, int column) const override;
};

}  // namespace plj::client
