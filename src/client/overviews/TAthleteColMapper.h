#pragma once

#include "client/printing/TObjectColMapper.h"
#include "protocol/types/ParticipantTypes.h"

namespace plj::client {

// The athlete overview's columns: given name, surname, team, bibs, year, gender, club.
class TAthleteColMapper : public TObjectColMapper<plj::ws::AthleteType> {
public:
    TAthleteColMapper();

protected:
    QString cell(const plj::ws::AthleteType& athlete, int column) const override;
};

}  // namespace plj::client
