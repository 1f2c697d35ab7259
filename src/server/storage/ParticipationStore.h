#pragma once

#include <set>
#include <vector>

namespace plj::server {

class Database;

struct ParticipantRow {
    int participantId = 0;  // athlete (single discipline) or team (team discipline)
    int heatNo = 0;
    int position = 0;
    int version = 0;
};

// Who takes part in which discipline, in which heat and at which position. Every change of a
// discipline's list raises that list's version.
class ParticipationStore {
public:
    explicit ParticipationStore(Database& db) : db_(db) {}

    // The list in heat and position order.
    std::vector<ParticipantRow> list(int disciplineId);
    int listVersion(int disciplineId);
    bool contains(int disciplineId, int participantId);
    // The disciplines whose lists hold the participant, in id order.
    std::vector<int> disciplinesOf(int participantId);
    // The teams a discipline's list holds: the teams themselves in a team discipline, else the
    // teams of the athletes in it.
    std::set<int> teamsIn(int disciplineId, bool teamDiscipline);

    // Puts the participant at the end of the heat (moving it from another heat); nothing
    // changes when it is already in that heat.
    void assign(int disciplineId, int participantId, int heatNo);
    void remove(int disciplineId, int participantId);
    // Makes the list hold exactly the rows (their heat and position; their version is ignored).
    // Entries that keep their heat and their place in it keep their version, the others get the
    // list's new version; the list version rises once when any entry comes, goes or moves.
    // Returns whether one did.
    bool replace(int disciplineId, const std::vector<ParticipantRow>& rows);

private:
    int bumpVersion(int disciplineId);

    Database& db_;
};

}  // namespace plj::server
