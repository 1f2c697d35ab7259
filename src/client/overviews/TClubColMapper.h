#pragma once

#include "client/printing/TObjectColMapper.h"
#include "protocol/types/ParticipantTypes.h"

namespace plj::client {

// The club overview's columns: name and remark.
class TClubColMapper : public TObjectColMapper<plj::ws::ClubType> {
public:
    TClubColMapper();

protected:
    QString cell(const plj::ws::ClubType& club, int column) const override;
};

}  // namespace plj::client
