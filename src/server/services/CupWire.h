/*
 * Declares CupWire. Its caches are filled on first read and never cleared, so reusing one instance
 * saves lookups but keeps returning data as it was first read.
 */
#pragma once

#include <map>
#include <memory>

#include "protocol/types/AllTypes.h"
#include "server/services/ParticipantWire.h"
#include "server/storage/CupColumnStore.h"
#include "server/storage/CupItemStore.h"
#include "server/storage/CupStore.h"

namespace plj::server {

class Database;

// Builds the wire form of cups and cup items, reading each event, column and event entry
// once per call.
class CupWire {
public:
    explicit CupWire(Database& db) : db_(db) {}

    plj::ws::CupType cup(const CupRow& row);
    plj::ws::CompetitionType competition(int competitionId);
    plj::ws::CupAgeClassType ageClass(const CupItemRow& row);
    plj::ws::CupTeamType team(const CupItemRow& row);
    plj::ws::CupAthleteType athlete(const CupItemRow& row);
    static plj::ws::CustomColumnType column(const CupColumnRow& row);

private:
    std::vector<plj::ws::CustomInformationType> cells(const CupItemRow& row);
    ParticipantWire& participants(int competitionId);

    Database& db_;
    std::map<int, plj::ws::CompetitionType> competitions_;
    // An empty optional marks a column id that was looked up and not found.
    std::map<int, std::optional<CupColumnRow>> columns_;
    // Holding each ParticipantWire through unique_ptr keeps it at a fixed address for the
    // references that participants returns.
    std::map<int, std::unique_ptr<ParticipantWire>> participants_;
};

}  // namespace plj::server
