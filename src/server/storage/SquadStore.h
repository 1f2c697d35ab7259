#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace plj::server {

class Database;

struct SquadRow {
    int id = 0;
    int competitionId = 0;
    int orderIndex = 0;
    QString customName;
    int ageClassId = 0;        // 0 = none
    std::vector<int> teamIds;  // in the squad's order
};

// The squads of the events. The numbers (order indexes) of an event's squads always run 1..n:
// placing a squad at a number works as a move within a list.
class SquadStore {
public:
    explicit SquadStore(Database& db) : db_(db) {}

    // In number order.
    std::vector<SquadRow> all(int competitionId);
    std::optional<SquadRow> find(int id);
    // The squad of each team of the event that is in one.
    std::map<int, int> squadOfTeams(int competitionId);

    // Creates the squad at the number (0 or beyond the end: appended) with its teams; teams in
    // another squad leave it. id, competitionId and orderIndex of the row are ignored.
    SquadRow insert(int competitionId, const SquadRow& data, int orderIndex);
    // Name, age class and teams of the squad; teams in another squad leave it.
    void update(const SquadRow& row);
    // Takes the squad out of its event's list and puts it in at the number (0 or beyond the end:
    // at the end), then numbers the list 1..n again.
    void move(int squadId, int orderIndex);
    // Removes the squad and numbers the rest 1..n again.
    void remove(int squadId);

private:
    void setTeams(int squadId, const std::vector<int>& teamIds);
    void place(int competitionId, int squadId, int orderIndex);

    Database& db_;
};

}  // namespace plj::server
