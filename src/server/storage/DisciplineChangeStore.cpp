/*
 * Changes stored disciplines and results with single UPDATE statements, and counts the disciplines
 * and teams that name an age class. An id of 0 for an age class, athlete or team is stored as
 * NULL.
 */
#include "server/storage/DisciplineChangeStore.h"

#include "server/storage/Database.h"

namespace plj::server {

using namespace plj::ws;

void DisciplineChangeStore::update(int id, const DisciplinInfoType& info) {
    // If no result table shape is given, the defaults of ResultTableType are written over the
    // stored values.
    const ResultTableType table = info.ResultTableType.value_or(ResultTableType{});
    Statement s = db_.prepare(
        "UPDATE discipline SET name = ?, result_assignment = ?, team = ?, results_per_row = ?, "
        "result_unit_pattern = ?, age_class_id = ?, squad_assignment = ?, "
        "max_participants_per_heat = ? WHERE id = ?");
    // bindAll fills parameters 1 to 5. The rest are bound by index, because the age class may have
    // to be NULL.
    s.bindAll(info.Name, enumName(info.ResultAssignment), table.Team, table.ResultsPerRow,
              table.ResultUnitPattern);
    if (info.AgeClassID != 0) {
        s.bind(6, info.AgeClassID);
    } else {
        s.bindNull(6);
    }
    s.bind(7, enumName(info.SquadAssignment)).bind(8, info.maxParticipantsPerHeat).bind(9, id);
    s.run();
    // Without a constraint, the stored bounds keep their values instead of being cleared.
    if (info.resultPerRowConstraint) {
        db_.prepare(
               "UPDATE discipline SET results_per_row_min = ?, results_per_row_max = ? WHERE id = "
               "?")
            .bindAll(info.resultPerRowConstraint->minValue, info.resultPerRowConstraint->maxValue,
                     id)
            .run();
    }
}

void DisciplineChangeStore::holdByParticipant(int resultId, int athleteId, int teamId) {
    Statement s =
        db_.prepare("UPDATE result SET athlete_id = ?, team_id = ?, bib = NULL WHERE id = ?");
    if (athleteId != 0) {
        s.bind(1, athleteId);
    } else {
        s.bindNull(1);
    }
    if (teamId != 0) {
        s.bind(2, teamId);
    } else {
        s.bindNull(2);
    }
    s.bind(3, resultId).run();
}

int DisciplineChangeStore::disciplinesOf(int ageClassId) {
    Statement s = db_.prepare("SELECT count(*) FROM discipline WHERE age_class_id = ?");
    s.bindAll(ageClassId);
    // count(*) always yields a row. The 0 fallback only covers a step that returns nothing.
    return s.step() ? s.columnInt(0) : 0;
}

int DisciplineChangeStore::teamsOf(int ageClassId) {
    Statement s = db_.prepare("SELECT count(*) FROM team WHERE age_class_id = ?");
    s.bindAll(ageClassId);
    return s.step() ? s.columnInt(0) : 0;
}

}  // namespace plj::server
