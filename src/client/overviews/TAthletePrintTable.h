#pragma once

#include <memory>

#include "client/printing/TItemListPrintTable.h"
#include "protocol/types/ParticipantTypes.h"

namespace plj::client {

class TAthleteOverviewPrintContext;

// The athletes of a printout, one row each. With one team per page the table is cut where the
// team changes (for athletes without team, where the club changes), a long team spread evenly
// over its pages, and every page carries its team, age class and club for the page header.
class TAthletePrintTable : public TItemListPrintTable<plj::ws::AthleteType> {
public:
    static constexpr int kRowHeight = 65;

    explicit TAthletePrintTable(bool oneTeamPerPage = false);

    std::shared_ptr<IPLPrintObject> getChunk(int availableHeight) override;

    // The order of the athletes-per-team overview: by club (clubless first), then athletes
    // without team before the teams, teams by age class and name, then surname and given name.
    static bool perTeamLess(const plj::ws::AthleteType& a, const plj::ws::AthleteType& b);
    // Whether two athletes belong on the same page of the athletes-per-team overview.
    static bool samePage(const plj::ws::AthleteType& a, const plj::ws::AthleteType& b);
    // The team, age class and club a page of this athlete's team names.
    static std::shared_ptr<TAthleteOverviewPrintContext> pageContext(
        const plj::ws::AthleteType& athlete);

private:
    bool oneTeamPerPage_;
};

}  // namespace plj::client
