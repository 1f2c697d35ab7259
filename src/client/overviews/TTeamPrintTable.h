#pragma once

#include <memory>

#include "client/overviews/TTeamColMapper.h"
#include "client/printing/TItemListPrintTable.h"
#include "client/printing/TSimpleLineRenderer.h"

namespace plj::client {

// The teams of the team/squad overview, one row each, in the order given.
class TTeamPrintTable : public TItemListPrintTable<plj::ws::TeamType> {
public:
    static constexpr int kRowHeight = 65;

    TTeamPrintTable()
        : TItemListPrintTable(kRowHeight, std::make_shared<TTeamColMapper>(),
                              std::make_shared<TSimpleLineRenderer>()) {}
};

}  // namespace plj::client
