#pragma once

#include <map>
#include <vector>

namespace plj::server {

class Database;

// Heat and position the automatic distribution gave an entry of a list.
struct PlannedPlace {
    int heatNo = 0;
    int position = 0;
    bool operator==(const PlannedPlace&) const = default;
};

// What the automatic distribution of competition lists keeps per discipline: the squads
// assigned to it, whether its list is locked against redistribution, and the places the last
// distribution gave to the entries it brought in.
class ListPlanStore {
public:
    explicit ListPlanStore(Database& db) : db_(db) {}

    // The squads assigned to the discipline, in squad number order.
    std::vector<int> squadsOf(int disciplineId);
    // The disciplines a squad is assigned to, in id order.
    std::vector<int> disciplinesOf(int squadId);
    // Disciplines of the event with at least one squad or a stored distribution, in id order.
    std::vector<int> plannedDisciplines(int competitionId);
    // Both return whether anything changed.
    bool assign(int squadId, int disciplineId);
    bool unassign(int squadId, int disciplineId);

    bool locked(int disciplineId);
    void setLocked(int disciplineId, bool locked);

    // Participant id → place, as the last distribution left them.
    std::map<int, PlannedPlace> plan(int disciplineId);
    void setPlan(int disciplineId, const std::map<int, PlannedPlace>& plan);

private:
    Database& db_;
};

}  // namespace plj::server
