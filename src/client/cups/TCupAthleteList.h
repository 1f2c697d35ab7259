#pragma once

#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

#include "client/cups/TCupAthlete.h"
#include "protocol/types/AllTypes.h"

namespace plj::client {

// The cup result table: one TCupAthlete per finisher of the cup (in the answer's order) with
// its custom values, teams and event participation, and the results of the aggregators added
// to it. Built on the worker thread, then read by the compilation view.
class TCupAthleteList {
public:
    // The provider (aggregator) of an added result table as the compilation lists it.
    struct Provider {
        int providerId = 0;
        QString name;
    };

    // The finishers, the cup (its events in order) and the cup's custom athlete columns.
    TCupAthleteList(const ws::getFinisherAthletesResponse& finishers, const ws::CupType& cup,
                    const ws::getCustomCupColumnsResponse& customColumns);
    TCupAthleteList(const TCupAthleteList&) = delete;
    TCupAthleteList& operator=(const TCupAthleteList&) = delete;

    // Adds the result table of one aggregator: an athlete table to the athletes, a team table
    // (results with exactly one team id) to every finisher's object of that team. The results
    // go to the next slot of their kind; the provider is appended to the aggregators of that
    // kind. Throws EInvalidResultUnitPattern when the table's pattern cannot render a result.
    void addResults(const ws::getResultTableResponse& table, const Provider& provider,
                    ResultFormat format);

    int getAthleteCount() const { return int(athletes_.size()); }
    const TCupAthlete* getAthlete(int index) const;
    // The athlete with the cup athlete id, nullptr when it is no finisher.
    const TCupAthlete* athleteById(int id) const;

    int getNoOfCompetitions() const { return int(events_.size()); }
    QString getCompetitionName(int index) const;
    // The index of the event among the cup's events, -1 when not in the cup.
    int getCompetitionIndexForId(int eventId) const;

    int getNoOfCustomCols() const { return int(columns_.size()); }
    QString getCustomColumnName(int index) const;
    // The index of the column among the copied columns, -1 when not among them.
    int getCustomColIndexForId(int columnId) const;

    int getNoOfAthleteAggs() const { return int(athleteAggs_.size()); }
    int getNoOfTeamAggs() const { return int(teamAggs_.size()); }
    // The provider of the athlete or team aggregator at the index, nullptr when out of range.
    const Provider* getAthAgg(int index) const;
    const Provider* getTeamAgg(int index) const;

private:
    std::vector<ws::CustomColumnType> columns_;
    std::vector<ws::CompetitionType> events_;
    std::vector<std::unique_ptr<TCupAthlete>> athletes_;
    std::unordered_map<int, TCupAthlete*> athleteIndex_;
    // Every finisher's object of a cup team.
    std::unordered_map<int, std::vector<TCupTeam*>> teamIndex_;
    std::vector<Provider> athleteAggs_;
    std::vector<Provider> teamAggs_;
};

}  // namespace plj::client
