#pragma once

#include <optional>
#include <vector>

namespace plj::server {

class Database;

struct ScheduleRow {
    int id = 0;
    int squadId = 0;
    int pairingId = 0;    // the discipline at its place
    int startSecond = 0;  // seconds after midnight
};

// The squads' start times at disciplines' places. Lists come by start time, then id.
class ScheduleStore {
public:
    explicit ScheduleStore(Database& db) : db_(db) {}

    std::optional<ScheduleRow> find(int id);
    // The item of the squad at the pairing, if any (the oldest when there were several).
    std::optional<ScheduleRow> find(int squadId, int pairingId);
    std::vector<ScheduleRow> ofSquad(int squadId);
    std::vector<ScheduleRow> ofCompetition(int competitionId);
    std::vector<ScheduleRow> ofPairing(int pairingId);
    std::vector<ScheduleRow> ofPlace(int placeId);
    std::vector<ScheduleRow> ofDiscipline(int disciplineId);

    // The item is owned by the event of its squad.
    ScheduleRow insert(int competitionId, int squadId, int pairingId, int startSecond);
    void setStart(int id, int startSecond);
    void remove(int id);

private:
    std::vector<ScheduleRow> select(const char* where, int value);

    Database& db_;
};

}  // namespace plj::server
