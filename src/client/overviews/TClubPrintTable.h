#pragma once

#include <memory>

#include "client/overviews/TClubColMapper.h"
#include "client/printing/TItemListPrintTable.h"
#include "client/printing/TSimpleLineRenderer.h"

namespace plj::client {

// The clubs of the club overview, one row each, in the order given.
class TClubPrintTable : public TItemListPrintTable<plj::ws::ClubType> {
public:
    static constexpr int kRowHeight = 65;

    TClubPrintTable()
        : TItemListPrintTable(kRowHeight, std::make_shared<TClubColMapper>(),
                              std::make_shared<TSimpleLineRenderer>()) {}
};

}  // namespace plj::client
