#pragma once

#include "protocol/types/DisciplineTypes.h"

namespace plj::server {

class Database;

// Changes of stored disciplines and of the results they hold, and what uses an age class.
class DisciplineChangeStore {
public:
    explicit DisciplineChangeStore(Database& db) : db_(db) {}

    // Writes the discipline's data (not its event, id or barcode). Attempt bounds are written
    // only when the info gives them.
    void update(int id, const plj::ws::DisciplinInfoType& info);
    // Makes a result held by a bib one held by the athlete or team (the other id 0).
    void holdByParticipant(int resultId, int athleteId, int teamId);
    // How many disciplines and teams name the age class.
    int disciplinesOf(int ageClassId);
    int teamsOf(int ageClassId);

private:
    Database& db_;
};

}  // namespace plj::server
